// Random command lines, from the driver's own words and numbers at and past their bounds, mangled
// byte by byte: every line gets exactly one JSON answer, the game plays on, and nothing aborts
// (the sanitizer build runs the same inputs). Seeded, so a failure names its input.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/DriverFixture.hpp"
#include "app/Utf8Text.hpp"

namespace {

using nlohmann::json;

// Draws command lines from one seeded generator, so a seed gives the same sequence on a given
// standard library, and adding or removing a single draw changes the lines after it. `paths` must
// not be empty, because path() picks an index from it.
class LineMaker {
public:
    LineMaker(uint64_t seed, std::vector<std::string> paths) : rng_(seed), paths_(std::move(paths)) {}

    std::string next() {
        std::string line = roll(20) ? noise() : words();
        if (roll(4)) mangle(line);
        return line;
    }
    // Bytes of any value, new lines and carriage returns among them.
    std::string noise() {
        std::string s(pick(60), ' ');
        for (char& c : s) c = static_cast<char>(pick(256));
        return s;
    }
    bool roll(int oneIn) { return pick(oneIn) == 0; }
    // Gives 0 to n - 1. n must be at least 1: with 0 the unsigned n - 1 wraps to the largest
    // size_t and the result could be any number.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

private:
    template <size_t N>
    const char* any(const char* const (&list)[N]) {
        return list[pick(N)];
    }
    // Joins a command name and 0 to 6 arguments, about half of them numbers, a quarter words and a
    // quarter paths, with no regard for what the command takes. `quit` is not among the names: it
    // stops the line reader, and a test below expects the whole input to be read.
    std::string words() {
        static const char* const names[] = {"frames", "seconds", "press", "move", "release", "tap", "drag",
                                            "tappath", "presspath", "where", "clock", "ads", "pause",
                                            "resume", "state", "size", "log", "dance", ""};
        static const char* const numbers[] = {"0", "1", "2", "3", "7", "12", "20", "540", "960", "1080", "1920",
                                              "-1", "-10", "0.5", "2.25", "1e300", "-1e300", "9.2e18", "-9.2e18",
                                              "nan", "inf", "-inf", "0x10", "1e", "2147483648", "-2147483648",
                                              "1000001", "16667", "3601", "5000", "1e-300", "+4", "08"};
        static const char* const words[] = {"A", "B", "C", "fill", "on", "off", "load", "ok", "fail", "outcome",
                                            "watch", "complete", "skip", "countdown", "close", "set", "advance",
                                            "system", "2026-03-14", "9999-12-31", "0001-01-01", "10000-01-01",
                                            "-2147483648-01-01", "2026-02-30", "0000-00-00", "10:00:00",
                                            "23:59:59", "99:99:99", "-1:0:0", "#", "//", "Canvas/", "é", "💡"};
        std::string line = any(names);
        const size_t count = pick(7);
        for (size_t i = 0; i < count; ++i) {
            line += pick(3) == 0 ? "\t" : " ";
            switch (pick(4)) {
            case 0:
            case 1: line += any(numbers); break;
            case 2: line += any(words); break;
            default: line += path(); break;
            }
        }
        return line;
    }
    std::string path() {
        std::string p = paths_[pick(paths_.size())];
        // The suffix runs from #-1 to #13, past both ends of the twelve buttons on a level page.
        // The cast to int comes before the subtraction, so a pick of 0 gives -1 instead of
        // wrapping.
        if (roll(3)) p += "#" + std::to_string(static_cast<int>(pick(15)) - 1);
        if (roll(5)) p = p.substr(0, pick(p.size() + 1));
        return p;
    }
    void mangle(std::string& s) {
        for (size_t n = 1 + pick(3); n > 0; --n) {
            // `at` may equal the size, so an insert can append; the erase and the bit flip skip
            // that position because no byte is there. It is drawn again on each pass, as an
            // earlier edit may have changed the length.
            const size_t at = pick(s.size() + 1);
            switch (pick(3)) {
            case 0: s.insert(s.begin() + static_cast<long>(at), static_cast<char>(pick(256))); break;
            case 1:
                if (at < s.size()) s.erase(at, 1);
                break;
            default:
                // Flips one bit. In the f of `frames`, bit 5 gives F, an unknown command, and bit
                // 7 turns 0x66 into 0xE6, a UTF-8 lead byte without its tail.
                if (at < s.size()) s[at] = static_cast<char>(s[at] ^ (1 << pick(8)));
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    std::vector<std::string> paths_;
};

class HeadlessDriverFuzzTest : public testing_support::DriverFixture {
protected:
    // Long spans of time are left to the bounds' own tests: here a run stays within seconds.
    static bool quick(const std::string& line) {
        std::istringstream is(line);
        std::string cmd, arg;
        is >> cmd >> arg;
        if (cmd != "frames" && cmd != "seconds") return true;
        try {
            // False for nan as well as for inf and large counts, so those lines are skipped. At
            // the limit, `seconds 20` is 1200 frames.
            return std::stod(arg) <= 20;
        } catch (...) {
            // A word stod cannot read, or one out of range such as 1e400, is kept: the driver
            // refuses it and runs no frames.
            return true;
        }
    }
    std::vector<std::string> scenePaths() {
        std::vector<std::string> paths;
        const json s = state();
        for (const json& b : s["buttons"]) paths.push_back(b["path"]);
        for (auto& [p, text] : s["labels"].items()) paths.push_back(p);
        // A button on the second level page, which lies off the screen. It also keeps the list
        // from being empty, as LineMaker needs.
        paths.push_back("Canvas/panelMenuLevel/moveUp/pageArea/levelPages/page#2/btnLevel#12");
        return paths;
    }
};

TEST_F(HeadlessDriverFuzzTest, EveryRandomCommandGetsOneJsonAnswerAndTheGamePlaysOn) {
    // A fatal failure inside launch() returns from launch() alone; the wrapper ends the test too,
    // before `driver` is used.
    ASSERT_NO_FATAL_FAILURE(launch(11));
    run("seconds 1");
    LineMaker maker(20261224, scenePaths());
    for (int i = 0; i < 3000; ++i) {
        const std::string line = maker.next();
        if (!quick(line)) continue;
        const json answer = driver->execute(line);
        ASSERT_TRUE(answer.is_object()) << i;
        ASSERT_TRUE(answer["ok"].is_boolean()) << i << ": " << answer;
        ASSERT_TRUE(answer["command"].is_string()) << i << ": " << answer;
        // Strict: throws on any byte that is not UTF-8.
        ASSERT_NO_THROW(answer.dump(-1, ' ', false, json::error_handler_t::strict)) << i;
        if (answer["ok"] == false) {
            ASSERT_FALSE(answer.value("error", "").empty()) << i << ": " << answer;
        }
        // Reached at 0, 500 and so on up to 2500, unless that line was skipped as too long a run.
        if (i % 500 == 0) {
            const json s = state();
            ASSERT_TRUE(s.is_object()) << i;
            ASSERT_NO_THROW(s.dump(-1, ' ', false, json::error_handler_t::strict)) << i;
        }
    }
    // A random press may still be holding the pointer down, so it is let go before the last
    // frames.
    run("release");
    run("frames 5");
}

// The line reader: random bytes with new lines, carriage returns, blanks and comments among them.
TEST_F(HeadlessDriverFuzzTest, TheLineReaderAnswersEveryCommandLineOnceWhateverTheBytes) {
    ASSERT_NO_FATAL_FAILURE(launch(12));
    LineMaker maker(7, scenePaths());
    for (int round = 0; round < 40; ++round) {
        std::string text;
        size_t commands = 0;
        for (int i = 0; i < 25; ++i) {
            std::string line = maker.roll(2) ? maker.next() : maker.noise();
            // A new line inside a line would split it in two and upset the count of expected
            // answers. Carriage returns stay in.
            for (char& c : line)
                if (c == '\n' || c == '\0') c = ' ';
            // Judged after the replacement, which can change how the line splits: `frames`, a zero
            // byte and 999 become the two words `frames 999`, a run to skip.
            if (!quick(line)) continue;
            if (maker.roll(6)) line = "# " + line;
            if (maker.roll(6)) line += "\r";
            // Works out by the reader's rules whether this line earns an answer: one trailing
            // carriage return goes, then a line of spaces and tabs or one starting with # is
            // passed over. A line of two carriage returns still counts, since one of them is left.
            std::string body = line;
            if (!body.empty() && body.back() == '\r') body.pop_back();
            const size_t start = body.find_first_not_of(" \t");
            if (start != std::string::npos && body[start] != '#') ++commands;
            text += line + "\n";
        }
        std::istringstream in(text);
        std::ostringstream out;
        ASSERT_EQ(driver->run(in, out), 0);
        ASSERT_FALSE(driver->quit());
        std::istringstream answers(out.str());
        size_t n = 0;
        // Counts physical lines, so an answer with a raw new line in it would push n past
        // `commands`, and a dropped answer would leave it short.
        for (std::string l; std::getline(answers, l); ++n) {
            ASSERT_TRUE(app::validUtf8(l)) << round;
            ASSERT_FALSE(json::parse(l, nullptr, false).is_discarded()) << round << ": " << l;
        }
        ASSERT_EQ(n, commands) << round;
    }
}

} // namespace
