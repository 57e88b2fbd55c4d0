// The headless driver over the real game: one JSON line per command, errors that name the
// command and let the run go on, the clock, the pointer, app pause/quit, state and PNGs;
// and the program's command line as a script sees it.
#include "app/HeadlessDriver.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "../support/DriverFixture.hpp"
#include "PngFile.hpp"
#include "platform/scene/Component.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct LifeProbe : pl::Component {
    std::vector<std::string>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen->push_back("quit"); }
};

class HeadlessDriverTest : public testing_support::DriverFixture {
protected:
    void SetUp() override { launch(3); }

    std::vector<json> script(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        EXPECT_EQ(driver->run(in, out), 0);
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);) {
            answers.push_back(json::parse(l, nullptr, false));
            EXPECT_FALSE(answers.back().is_discarded()) << "not JSON: " << l;
        }
        return answers;
    }
    json one(const std::string& line) { return driver->execute(line); }
};

TEST_F(HeadlessDriverTest, BadCommandsAreAnsweredWithAnErrorAndTheRunGoesOn) {
    const char* bad[] = {
        "frames",                           // missing count
        "frames -3",                        // negative
        "seconds lots",                     // not a number
        "tap 100",                          // half a point
        "drag 1 2 3",                       // too few
        "tappath Canvas/noSuchPanel/btn",   // nothing there
        "clock set 2026-02-30 10:00:00",    // no such date
        "clock set 2026-03-14",             // no time
        "clock backwards 5",
        "size 4 4",                         // too small to see
        "screenshot",                       // no file
        "screenshot /no/such/dir/x.png",    // cannot write
        "dance",                            // unknown
    };
    std::string text = "# a comment\n\n";
    for (const char* b : bad) text += std::string(b) + "\n";
    text += "frames 5\r\n";
    const std::vector<json> answers = script(text);
    ASSERT_EQ(answers.size(), std::size(bad) + 1); // comments and blank lines get no answer
    for (size_t i = 0; i < std::size(bad); ++i) {
        const std::string cmd = std::string(bad[i]).substr(0, std::string(bad[i]).find(' '));
        EXPECT_EQ(answers[i]["ok"], false) << bad[i];
        EXPECT_EQ(answers[i]["command"], cmd) << bad[i];
        EXPECT_FALSE(answers[i].value("error", "").empty()) << bad[i];
    }
    EXPECT_EQ(answers.back()["ok"], true);
    EXPECT_EQ(answers.back()["frame"], session->world().frameCount());
}

TEST_F(HeadlessDriverTest, TimeAndClockCommandsMoveTheGameAndItsCalendar) {
    const long long start = session->world().frameCount();
    EXPECT_EQ(one("frames 10")["frame"], start + 10);
    EXPECT_EQ(one("seconds 0.5")["frame"], start + 40);
    ASSERT_EQ(one("clock set 2026-03-14 23:59:30")["ok"], true);
    EXPECT_EQ(one("state")["state"]["clock"], "2026:03:14 23:59:30");
    ASSERT_EQ(one("clock advance 45")["ok"], true); // across midnight
    EXPECT_EQ(one("state")["state"]["clock"], "2026:03:15 00:00:15");
}

TEST_F(HeadlessDriverTest, StateListsWhatIsOnShowAndWhereTheDriverCanTapIt) {
    one("seconds 2");
    const json s = one("state")["state"];
    for (const char* key : {"frame", "clock", "stored", "shown", "labels", "buttons", "lines", "sprites", "game"})
        EXPECT_TRUE(s.contains(key)) << key;
    ASSERT_FALSE(s["shown"].empty());
    ASSERT_FALSE(s["buttons"].empty());
    // Every listed button is on show and `where` finds it at the same place.
    for (const json& b : s["buttons"]) {
        const json w = one("where " + b["path"].get<std::string>());
        EXPECT_EQ(w["active"], true) << b;
        EXPECT_EQ(w["center"], b["center"]) << b;
        const float x = b["center"][0], y = b["center"][1];
        EXPECT_TRUE(x >= 0 && x <= 1080 && y >= 0 && y <= 1920) << b;
    }
    // Pressing a button by its path holds it down; the pointer is then where the button is.
    const std::string path = s["buttons"][0]["path"];
    ASSERT_EQ(one("presspath " + path)["ok"], true);
    EXPECT_TRUE(session->world().input().rawHeld());
    EXPECT_EQ(json::array({session->world().input().mousePosition().x, session->world().input().mousePosition().y}),
              s["buttons"][0]["center"]);
    EXPECT_EQ(one("release")["ok"], true);
    EXPECT_FALSE(session->world().input().rawHeld());
}

TEST_F(HeadlessDriverTest, PauseResumeReachTheGameAndEndingTheSessionRunsTheQuitHooks) {
    std::vector<std::string> seen;
    session->world().create("probe")->addComponent<LifeProbe>()->seen = &seen;
    const std::vector<json> answers = script("pause\nresume\nquit\nframes 10\n");
    ASSERT_EQ(answers.size(), 3u); // nothing is read after quit
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume"}));
    close();
    EXPECT_EQ(seen.back(), "quit");
}

TEST_F(HeadlessDriverTest, ScreenshotsAreWrittenAtTheAskedSize) {
    const fs::path file = fs::temp_directory_path() / ("pairline-driver-" + std::to_string(getpid()) + ".png");
    one("seconds 1");
    ASSERT_EQ(one("size 270 480")["ok"], true);
    ASSERT_EQ(one("screenshot " + file.string())["ok"], true);
    const testing_support::RgbImage img = testing_support::readPng(file.string());
    fs::remove(file);
    ASSERT_EQ(img.w, 270);
    ASSERT_EQ(img.h, 480);
    // Not a blank frame: the screen has more than one colour.
    const uint8_t* first = img.at(0, 0);
    bool varied = false;
    for (int y = 0; y < img.h && !varied; y += 7)
        for (int x = 0; x < img.w && !varied; x += 7) varied = !std::equal(first, first + 3, img.at(x, y));
    EXPECT_TRUE(varied);
}

// The program as scripts call it: exit codes and what it prints.
TEST(CommandLineProgram, BadOptionsExitWithCodeTwoAndOneLine) {
    struct Case {
        const char* args;
        int code;
    };
    const Case cases[] = {
        {"--frobnicate", 2},
        {"--seed", 2},
        {"--seed twelve", 2},
        {"--data-dir", 2},
        {"--script /tmp/x.txt", 2},                                   // needs --headless
        {"--headless --script /no/such/script.txt", 2},
        {"--version", 0},
        {"--help", 0},
    };
    for (const Case& c : cases) {
        const std::string cmd = std::string(PAIRLINE_BINARY) + " " + c.args + " 2>&1 </dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        const int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args << ": " << out;
        if (c.code == 2) {
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.args << ": " << out;
            EXPECT_TRUE(out.starts_with("pairline: ")) << out;
        }
    }
}

TEST(CommandLineProgram, HeadlessScriptAnswersOnlyJsonOnStandardOutput) {
    const fs::path script = fs::temp_directory_path() / ("pairline-script-" + std::to_string(getpid()) + ".txt");
    const fs::path data = fs::temp_directory_path() / ("pairline-script-data-" + std::to_string(getpid()));
    std::ofstream(script) << "frames 3\nstate\nwhat\nquit\n";
    const std::string cmd = std::string(PAIRLINE_BINARY) + " --headless --seed 9 --data-dir " + data.string() +
                            " --script " + script.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
    fs::remove(script);
    fs::remove_all(data);
    std::istringstream lines(out);
    std::vector<json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(json::parse(l, nullptr, false));
    ASSERT_EQ(answers.size(), 4u) << out;
    EXPECT_EQ(answers[1]["state"]["frame"], 3);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["command"], "quit");
}

} // namespace
