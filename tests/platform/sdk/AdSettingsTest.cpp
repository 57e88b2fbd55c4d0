// The config file's lines as the game logs them: by number and rule, never by their text, so
// the ad key in a malformed line never reaches the log, the --verbose echo or the driver.
#include "platform/sdk/AdSettings.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../../support/TempDir.hpp"
#include "platform/system/Log.hpp"

namespace {

// A well-formed key: 86 letters, digits, '-' or '_'.
std::string sampleKey() {
    std::string k;
    for (int i = 0; k.size() < 86; ++i) k += "Qx7-vB_" [i % 7];
    return k;
}

TEST(AdSettingsTest, NoMalformedLineEverPrintsTheKey) {
    const std::string key = sampleKey();
    struct Case {
        std::string line;
        bool logged; // a line the game reads breaks a rule and is reported
    };
    const Case cases[] = {
        {"adNetworkASdkKey: " + key, true},
        {key, true},
        {"adNetworkASdkKey " + key, true},
        {"adNetworkASdkKey\t" + key, true},
        {"  " + key + "  ", true},
        {"adNetworkASdkKey:" + key + "\xff\xfe", true},
        {"[ads] " + key, true},
        {"adNetworkAFill=" + key, true},
        {"adNetworkBLoad=" + key, true},
        {"adNetworkAOutcome=" + key, true},
        {"adVideoSeconds=" + key, true},
        {"adNetworkASdkKey=" + key + "!", false},  // malformed key: reported by length only
        {"adNetworkASdkKey==" + key, false},
        {key + "=" + key, false},                  // another part's setting
        {"=" + key, false},
        {"\"adNetworkASdkKey\"=\"" + key + "\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 24));
        testing_support::TempDir home("pairline-adconfig");
        std::filesystem::create_directories(home.path() / "pairline");
        std::ofstream(home / "pairline/config.ini") << "# ads\n\n" << c.line << "\n";
        const std::string cmd = "printf 'frames 2\\nlog\\n' | env -u PAIRLINE_AD_NETWORK_A_KEY XDG_CONFIG_HOME=" +
                                home.path().string() + " " + PAIRLINE_BINARY + " --headless --verbose --data-dir " +
                                (home / "data") + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << out;
        EXPECT_EQ(out.find(key.substr(0, 12)), std::string::npos) << out;
        EXPECT_EQ(out.find(key.substr(40, 12)), std::string::npos) << out;
        // Said twice when reported: on standard error and in the driver's log.
        const size_t said = out.find("ad config line 3: ");
        EXPECT_EQ(said != std::string::npos, c.logged) << out;
        if (said != std::string::npos) {
            EXPECT_NE(out.find("ad config line 3: ", said + 1), std::string::npos) << out;
        }
    }
}

TEST(AdSettingsTest, EachBrokenRuleIsNamedWithItsLine) {
    pl::Log::clear();
    pl::AdSettings s;
    s.applyConfigText("adNetworkAFill=maybe\nlonely\nadNetworkBOutcome=later\nadVideoSeconds=-1\n");
    std::string all;
    for (const std::string& l : pl::Log::recent()) all += l + "\n";
    EXPECT_NE(all.find("line 1: adNetworkAFill must be on or off"), std::string::npos) << all;
    EXPECT_NE(all.find("line 2: not a name=value line"), std::string::npos) << all;
    EXPECT_NE(all.find("line 3: adNetworkBOutcome must be watch, complete, skip or fail"), std::string::npos) << all;
    EXPECT_NE(all.find("line 4: adVideoSeconds must be seconds from 0 to 600"), std::string::npos) << all;
    for (const char* value : {"maybe", "lonely", "later", "-1"}) EXPECT_EQ(all.find(value), std::string::npos) << all;
}

} // namespace
