// Random config files, from the settings' own names and values, the key, and stray bytes: the
// reader never stops, keeps every setting within its domain, and never logs the key.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/Utf8Text.hpp"
#include "platform/sdk/AdSettings.hpp"
#include "platform/system/Log.hpp"

namespace {

// Feeds 20000 random config texts to the settings reader and checks its result and its log after
// each one. Every text has zero to five lines, mixing names, separators, values and the key, with
// up to two random bytes put into each line. The fixed seed makes a failing round repeatable, and
// the round number is printed with the failure. Log and settings start fresh each time, so a
// finding belongs to the current text alone.
TEST(AdSettingsFuzzTest, RandomConfigTextsNeverStopTheReaderNorLogTheKey) {
    const std::string key = "Zk9_" + std::string(78, 'w') + "_9kZ"; // 86: well formed
    static const char* const names[] = {"adNetworkASdkKey", "adNetworkAFill", "adNetworkBFill", "adNetworkALoad",
                                        "adNetworkBLoad", "adNetworkAOutcome", "adNetworkBOutcome",
                                        "adVideoSeconds", "otherSetting", ""};
    static const char* const values[] = {"on", "off", "ok", "fail", "1", "0", "true", "false", "watch", "complete",
                                         "skip", "fail", "5", "600", "600.5", "-1", "nan", "inf", "1e300", "",
                                         "2.5", "0x10"};
    static const char* const glue[] = {"=", " = ", "==", ":", " ", "\t", "=\t"};
    std::mt19937_64 rng(424242);
    // Gives an index from 0 to n - 1. n must be at least 1, because n - 1 would wrap around at
    // zero.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (size_t lines = pick(6); lines > 0; --lines) {
            std::string line;
            switch (pick(5)) {
            case 0: line = key; break;
            case 1: line = std::string(names[pick(std::size(names))]) + glue[pick(std::size(glue))] + key; break;
            case 2: line = "# " + key; break;
            default:
                line = std::string(names[pick(std::size(names))]) + glue[pick(std::size(glue))] +
                       values[pick(std::size(values))];
            }
            for (size_t n = pick(3); n > 0; --n) {
                // The extra position allows an insertion at the very end, which also keeps this
                // valid for an empty line.
                const size_t at = pick(line.size() + 1);
                line.insert(line.begin() + static_cast<long>(at), static_cast<char>(pick(256)));
            }
            text += line + (pick(4) == 0 ? "\r\n" : "\n");
        }
        pl::Log::clear();
        pl::AdSettings s;
        s.applyConfigText(text);
        // A NaN fails both comparisons, so this catches it along with 600.5, -1 and 1e300.
        ASSERT_TRUE(s.videoSeconds >= 0 && s.videoSeconds <= 600) << round;
        for (const std::string& l : pl::Log::recent()) {
            ASSERT_EQ(l.find(key.substr(0, 10)), std::string::npos) << round << ": " << l;
            ASSERT_EQ(l.find(key.substr(76, 10)), std::string::npos) << round << ": " << l;
            ASSERT_TRUE(app::validUtf8(l)) << round;
        }
    }
}

} // namespace
