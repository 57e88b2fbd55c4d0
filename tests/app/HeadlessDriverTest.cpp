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
#include <set>
#include <sstream>

#include "../support/DriverFixture.hpp"
#include "PngFile.hpp"
#include "platform/scene/Component.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/system/Log.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Writes down the pause, resume and quit hooks in the order they arrive. `seen` is borrowed and
// not checked for null, so it must be set before the first hook and point to a vector that is
// still alive when the session ends.
struct LifeProbe : pl::Component {
    std::vector<std::string>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen->push_back("quit"); }
};

// Gives each test a freshly launched game and two ways in. script() sends text through the line
// reader, which splits lines and drops comments and blanks; one() hands a single string straight
// to execute(), so even an empty string or one with new lines inside reaches the command parser
// whole.
class HeadlessDriverTest : public testing_support::DriverFixture {
protected:
    void SetUp() override { launch(3); }

    // Returns one entry per output line. Text that is not JSON is reported but still stored as a
    // discarded value, so the answers after it keep their index. The checks are EXPECT because a
    // function that returns a value cannot use ASSERT. The expected 0 holds for scripts with
    // refused commands too.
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
    // Ends in a carriage return and new line, so a script with such line ends must run as well.
    text += "frames 5\r\n";
    const std::vector<json> answers = script(text);
    // 16 lines go in: a comment, a blank, 13 bad commands and a good one. 14 answers come out, so
    // answers[i] belongs to bad[i].
    ASSERT_EQ(answers.size(), std::size(bad) + 1); // comments and blank lines get no answer
    for (size_t i = 0; i < std::size(bad); ++i) {
        // For a line without a space find() gives npos, and substr then keeps the whole word.
        const std::string cmd = std::string(bad[i]).substr(0, std::string(bad[i]).find(' '));
        EXPECT_EQ(answers[i]["ok"], false) << bad[i];
        EXPECT_EQ(answers[i]["command"], cmd) << bad[i];
        EXPECT_FALSE(answers[i].value("error", "").empty()) << bad[i];
    }
    EXPECT_EQ(answers.back()["ok"], true);
    // The good command is the last one, so the frame in its answer must still be the world's
    // current count.
    EXPECT_EQ(answers.back()["frame"], session->world().frameCount());
}

TEST_F(HeadlessDriverTest, TimeAndClockCommandsMoveTheGameAndItsCalendar) {
    const long long start = session->world().frameCount();
    EXPECT_EQ(one("frames 10")["frame"], start + 10);
    // Half a second is 30 frames at 60 a second, on top of the 10 already run.
    EXPECT_EQ(one("seconds 0.5")["frame"], start + 40);
    ASSERT_EQ(one("clock set 2026-03-14 23:59:30")["ok"], true);
    // The state writes the date with colons, while `clock set` takes it with hyphens.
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
        // No frames are asked for between the state and this question, so the two centres have to
        // match exactly, with no tolerance.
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
    // Compares the raw pointer with the centre listed before the press, so the state's coordinates
    // and the input's must be the same screen pixels.
    EXPECT_EQ(json::array({session->world().input().mousePosition().x, session->world().input().mousePosition().y}),
              s["buttons"][0]["center"]);
    EXPECT_EQ(one("release")["ok"], true);
    EXPECT_FALSE(session->world().input().rawHeld());
}

TEST_F(HeadlessDriverTest, CommandsOutOfTheirBoundsAreRefusedAndNothingMoves) {
    struct Case {
        const char* line;
        const char* says; // a part of the error
    };
    // Most cases sit just past a limit. For seconds the limit follows from the frames cap: 16666
    // seconds are 999960 frames, while 16667 would be 1000020, over the 1000000 allowed.
    const Case cases[] = {
        {"tap 5000 5000", "0..1080, 0..1920"},
        {"press -10 -10", "0..1080, 0..1920"},
        {"move 1080.5 0", "0..1080, 0..1920"},
        {"release 0 1921", "0..1080, 0..1920"},
        {"tap 1e40 5", "0..1080, 0..1920"},
        {"drag 10 10 2000 10", "0..1080, 0..1920"},
        {"drag 10 10 20 20 0", "1 to 3600"},
        {"drag 10 10 20 20 1e8", "1 to 3600"},
        {"frames 1000001", "0 to 1000000"},
        {"seconds 16667", "0 to 16666"},
        {"seconds 1000000", "0 to 16666"}, // as many frames as the frames cap, no more
        {"clock advance 1e300", "9999-12-31 23:59:59"},
        {"clock advance 9.2e18", "9999-12-31 23:59:59"},
        {"clock advance -9.2e18", "0001-01-01 00:00:00"},
        {"clock set -2147483648-01-01 00:00:00", "YYYY-MM-DD"},
        {"clock set 10000-01-01 00:00:00", "9999-12-31 23:59:59"},
        {"clock set 0-12-31 23:59:59", "0001-01-01 00:00:00"},
    };
    const json before = one("state")["state"];
    for (const Case& c : cases) {
        const json r = one(c.line);
        EXPECT_EQ(r["ok"], false) << c.line;
        // `says` is only a part of the message. An answer without an error reads as an empty
        // string here, in which the part is not found, so it fails as well.
        EXPECT_NE(r.value("error", "").find(c.says), std::string::npos) << c.line << ": " << r;
    }
    const json after = one("state")["state"];
    // The refused lines include a press, drags, long runs and clock moves. An unchanged frame, an
    // unchanged clock and a pointer that is up show that each was turned down before any of it
    // took effect.
    EXPECT_EQ(after["frame"], before["frame"]);
    EXPECT_EQ(after["clock"], before["clock"]);
    EXPECT_FALSE(session->world().input().rawHeld());
    // The screen's own edges are points on it.
    EXPECT_EQ(one("tap 0 0")["ok"], true);
    // Starts and ends on opposite corners and uses the largest step count, so the limits
    // themselves are shown to be allowed.
    EXPECT_EQ(one("drag 1080 1920 0 0 3600")["ok"], true);
}

// How a line splits into words and a word reads as a number: scripts written against these
// answers must keep getting them.
TEST_F(HeadlessDriverTest, OddSpacingAndNumbersGetTheirSettledAnswers) {
    // These three texts are compared whole, not in part, so a change of wording in the driver has
    // to be made here too.
    const std::string frames = "needs one number of frames from 0 to 1000000";
    const std::string seconds = "needs one number of seconds from 0 to 16666";
    const std::string unknown = "unknown command (see the README or --help for the list)";
    // An empty `error` means the command must succeed. `ran` is 0 unless given, so each refused
    // line is also checked to have run no frames.
    struct Case {
        std::string line;
        std::string command; // as the answer names it
        std::string error;   // empty when the command runs
        long long ran = 0;   // frames it ran
    };
    // Fractions of a frame count are cut off, so 2.9 runs 2 frames, and 0.0083 seconds, 0.498 of a
    // frame, runs none. The range is checked on the number as written: -1e-300 seconds is refused
    // though it would come to no frames, while -0 passes. Hexadecimal is read, so 0x21c is 540.
    // The no-break space literal is split in two because a hex escape would otherwise take the 3
    // as another digit.
    const Case cases[] = {
        {"frames 3", "frames", "", 3},
        {"  frames 3", "frames", "", 3},
        {"frames\t3", "frames", "", 3},
        {"frames\v3", "frames", "", 3},
        {"frames\f3", "frames", "", 3},
        {"frames\r3\r", "frames", "", 3},
        {"frames\n3\n", "frames", "", 3},
        {"\t\tframes \t 2\t ", "frames", "", 2},
        {"frames 3 4", "frames", frames},
        {"frames 1e1", "frames", "", 10},
        {"frames 0x10", "frames", "", 16},
        {"frames +3", "frames", "", 3},
        {"frames 00003", "frames", "", 3},
        {"frames 3.", "frames", "", 3},
        {"frames 2.9", "frames", "", 2},
        {"frames .5", "frames", "", 0},
        {"frames -0", "frames", "", 0},
        {"frames 3abc", "frames", frames},
        {"frames 0b11", "frames", frames},
        {"frames 1_000", "frames", frames},
        {"frames 3,0", "frames", frames},
        {"frames inf", "frames", frames},
        {"frames nan", "frames", frames},
        {"frames 1e400", "frames", frames},
        {"frames \xd9\xa3", "frames", frames}, // an Arabic-Indic three
        {"seconds 1e-400", "seconds", seconds},
        {"seconds 0.05", "seconds", "", 3},
        {"seconds 0.0083", "seconds", "", 0},
        {"seconds -1e-300", "seconds", seconds},
        {"frames\xc2\xa0" "3", "frames\xc2\xa0" "3", unknown}, // a no-break space is no space
        {"FRAMES 3", "FRAMES", unknown},
        {"", "", unknown},
        {"   ", "   ", unknown},
        {"tap 540,960", "tap", "needs X Y in screen pixels (0..1080, 0..1920)"},
        {"tap 0x21c 960.0", "tap", "", 2},
        {"drag 10 10 20 20 2.9", "drag", "", 4},
    };
    for (const Case& c : cases) {
        // PrintToString shows tabs, new lines and stray bytes as escapes, so a failing case can be
        // told from its neighbours.
        SCOPED_TRACE(testing::PrintToString(c.line));
        const long long before = session->world().frameCount();
        const json r = one(c.line);
        EXPECT_EQ(r["command"], c.command) << r;
        EXPECT_EQ(r["ok"], c.error.empty()) << r;
        if (!c.error.empty()) {
            EXPECT_EQ(r.value("error", ""), c.error) << r;
        }
        EXPECT_EQ(session->world().frameCount() - before, c.ran);
        // An answer need not carry a frame, but one that does must give the count after the
        // command.
        if (r.contains("frame")) {
            EXPECT_EQ(r["frame"], session->world().frameCount());
        }
    }
}

TEST_F(HeadlessDriverTest, TheClockStopsAtTheLastDateTheSaveCanHold) {
    ASSERT_EQ(one("clock set 9999-12-31 23:59:30")["ok"], true);
    // 23:59:30 plus 29.5 is 23:59:59.5, still within the last second, so it is allowed. One second
    // more would enter the year 10000; that is refused, and the clock stays where it was.
    EXPECT_EQ(one("clock advance 29.5")["ok"], true);
    EXPECT_EQ(one("clock advance 1")["ok"], false);
    EXPECT_EQ(one("state")["state"]["clock"], "9999:12:31 23:59:59");
    ASSERT_EQ(one("clock set 0001-01-01 00:00:05")["ok"], true);
    // Going back 5 seconds lands exactly on the first moment, which is allowed. Half a second
    // further is refused.
    EXPECT_EQ(one("clock advance -5")["ok"], true);
    EXPECT_EQ(one("clock advance -0.5")["ok"], false);
    EXPECT_EQ(one("state")["state"]["clock"], "0001:01:01 00:00:00");
}

TEST_F(HeadlessDriverTest, InvalidUtf8IsRefusedOrEscapedNeverFatal) {
    // Puts stray bytes where the state and the log will repeat them, so the answers have to cope
    // with bad text that did not come from a command.
    session->store().setString("note\xff", "caf\xc3");
    pl::Log::info("a line with a stray byte \xfe");
    // Four ways to be invalid: bytes that occur nowhere in UTF-8, a two-byte character without its
    // tail, a three-byte one cut short, and an encoded surrogate. The whole line is checked, so
    // `frames 1` with a broken tail is refused rather than run.
    const std::vector<json> answers = script("\xff\xfe\n"
                                             "tappath Canvas/\xc3(\n"
                                             "frames 1\xe2\x82\n"
                                             "clock set 2026-03-14\xed\xa0\x80 10:00:00\n"
                                             "state\n"
                                             "log\n"
                                             "frames 1\n");
    ASSERT_EQ(answers.size(), 7u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << answers[i];
        EXPECT_EQ(answers[i]["error"], "the command is not valid UTF-8");
    }
    // A bad byte comes back as readable text, a backslash, an x and two hex digits, which keeps
    // the answer valid JSON.
    EXPECT_EQ(answers[0]["command"], "\\xFF\\xFE");
    EXPECT_EQ(answers[4]["state"]["stored"]["note\\xFF"], "caf\\xC3");
    // dump() escapes the backslash once more, so the text searched for holds two of them, written
    // as four in the literal.
    EXPECT_NE(answers[5]["lines"].dump().find("a line with a stray byte \\\\xFE"), std::string::npos) << answers[5];
    EXPECT_EQ(answers[6]["ok"], true);
}

TEST_F(HeadlessDriverTest, EqualSiblingsAreNamedByTheirPlaceAndEachIsReachable) {
    one("seconds 1");
    // The daily panel is closed only if it is up. If the answer has no `active`, the lookup gives
    // null, which is not true, and the step is skipped.
    if (one("where Canvas/panelMenuDaily")["active"] == true) one("tappath Canvas/panelMenuDaily/btnBack");
    one("seconds 1");
    ASSERT_EQ(one("tappath Canvas/panelLobby/btnLevels")["ok"], true);
    one("seconds 1");
    const json s = one("state")["state"];
    std::set<std::string> paths;
    // insert() reports false for a path already in the set, so two buttons sharing a name would be
    // caught here.
    for (const json& b : s["buttons"]) EXPECT_TRUE(paths.insert(b["path"]).second) << "two buttons at " << b["path"];
    const std::string page = "Canvas/panelMenuLevel/moveUp/pageArea/levelPages/page#1/";
    // Each of the twelve buttons must appear in the button list, have its own label and be found
    // by `where` at its listed centre. Places are counted from 1, which is why #0 and #13 are
    // refused further down.
    for (int n = 1; n <= 12; ++n) {
        const std::string path = page + "btnLevel#" + std::to_string(n);
        ASSERT_TRUE(paths.count(path)) << path;
        EXPECT_TRUE(s["labels"].contains(path + "/txtLevel")) << path;
        const json w = one("where " + path);
        EXPECT_EQ(w["ok"], true) << path;
        for (const json& b : s["buttons"]) {
            if (b["path"] == path) {
                EXPECT_EQ(w["center"], b["center"]) << path;
            }
        }
    }
    EXPECT_EQ(s["labels"][page + "btnLevel#1/txtLevel"], "1");
    // A plain name is the first of its name; past the last there is nothing.
    EXPECT_EQ(one("where " + page + "btnLevel")["center"], one("where " + page + "btnLevel#1")["center"]);
    EXPECT_EQ(one("where " + page + "btnLevel#13")["ok"], false);
    EXPECT_EQ(one("where " + page + "btnLevel#0")["ok"], false);
    // The second page is beside the first, off the screen until it is swiped in.
    const json far = one("where Canvas/panelMenuLevel/moveUp/pageArea/levelPages/page#2/btnLevel#1");
    // `where` can still answer for a button outside the screen, but `tappath` refuses it, since a
    // tap has to land on the screen.
    EXPECT_EQ(far["onScreen"], false);
    EXPECT_EQ(one("tappath Canvas/panelMenuLevel/moveUp/pageArea/levelPages/page#2/btnLevel#1")["ok"], false);
    // The first level button replays level 1.
    ASSERT_EQ(one("tappath " + page + "btnLevel#1")["ok"], true);
    one("seconds 1");
    EXPECT_EQ(one("state")["state"]["game"]["board"]["level"], "level1");
}

// The start leaves the hidden panels and the special levels to their first show; the driver
// sees them from its first command on, as hidden objects rather than missing ones.
TEST_F(HeadlessDriverTest, HiddenPartsAnswerFromTheFirstCommandThoughTheStartMadeNone) {
    // Checked before the first question, for it is what gives the rest its meaning: if nothing
    // were still waiting to be made, the answers below would prove nothing.
    EXPECT_GT(session->world().deferredCount(), 0u);
    for (const char* path : {"Overlay/panelWin/zoomWin/card/btnNext", "Overlay/panelLose/zoomLose/card/btnReplay",
                             "Canvas/panelMenuLevel/btnBack", "Canvas/panelMenuSetting/btnBack",
                             "Overlay/panelMenuShop/btnClose", "Overlay/popupGifOnline/body/card/btnClaim",
                             "Canvas/panelGamePlay/popupPause/panelPause/btnResume", "AdVideo/btnClose",
                             "Overlay/panelLevelSpecial/card/btnClose",
                             "Canvas/panelGamePlay/levelContainer/level8/btnRestart"}) {
        const json w = one(std::string("where ") + path);
        EXPECT_EQ(w["ok"], true) << path << ": " << w.dump();
        EXPECT_EQ(w["active"], false) << path;
    }
    // By now the questions have had the waiting parts made, though each one asked about was still
    // reported as inactive.
    EXPECT_EQ(session->world().deferredCount(), 0u);
}

// What `shown` lists as a new player meets each panel and popup, and the hint only while its
// hand shows it.
TEST_F(HeadlessDriverTest, ShownListsEveryPanelAndPopupThatIsUp) {
    // Collects the names in a set, so the comparisons below do not depend on the order of the
    // list. The list is copied into a local first, so the loop does not rely on how long the
    // result of state() lives.
    auto shown = [&] {
        std::set<std::string> names;
        const json list = state()["shown"];
        for (const json& n : list) names.insert(n.get<std::string>());
        return names;
    };
    auto up = [&](const std::string& name) { return shown().count(name) == 1; };
    run("seconds 1");
    // An exact match: the lobby must not be listed yet.
    EXPECT_EQ(shown(), (std::set<std::string>{"panelMenuDaily"}));
    run("tappath Canvas/panelMenuDaily/btnNhanQua");
    run("seconds 0.5");
    // The notice is looked for half a second after the claim and must be gone by itself five
    // seconds later; no command closes it.
    EXPECT_TRUE(up("popupNotiGiveGif/panelNoti"));
    run("seconds 5");
    EXPECT_FALSE(up("popupNotiGiveGif/panelNoti"));
    run("tappath Canvas/panelMenuDaily/btnBack");
    run("seconds 1");
    run("tappath Canvas/panelLobby/btnShop");
    run("seconds 1");
    // The shop opens over the lobby without hiding it, so both are listed, unlike the daily panel
    // at the start.
    EXPECT_EQ(shown(), (std::set<std::string>{"panelLobby", "panelMenuShop"}));
    run("tappath Overlay/panelMenuShop/btnClose");
    run("seconds 1");
    EXPECT_EQ(shown(), (std::set<std::string>{"panelLobby"}));

    run("tappath Canvas/panelLobby/btnPlay");
    run("seconds 1");
    playBoard(true);
    run("seconds 1.5");
    EXPECT_TRUE(up("panelWin"));
    run("seconds 3");
    run("tappath Overlay/panelWin/zoomWin/card/btnNext");
    run("seconds 1");
    EXPECT_EQ(shown(), (std::set<std::string>{"panelGamePlay"}));

    run("tappath Canvas/panelGamePlay/hud/btnPause");
    run("seconds 0.5");
    // A popup inside a panel is listed by its path under that panel, next to the panel itself.
    EXPECT_EQ(shown(), (std::set<std::string>{"panelGamePlay", "panelGamePlay/popupPause"}));
    run("tappath Canvas/panelGamePlay/popupPause/panelPause/btnResume");
    run("seconds 0.5");
    EXPECT_FALSE(up("panelGamePlay/popupPause"));

    EXPECT_FALSE(state()["game"]["board"].contains("hint"));
    run("tappath Canvas/panelGamePlay/hud/btnHint");
    run("seconds 0.5");
    // One snapshot serves for both the hint pair and the item positions, so the drag below uses
    // places that belong together.
    const json board = state()["game"]["board"];
    ASSERT_TRUE(board.contains("hint")) << board;
    // Turns an item's path into an "X Y" pair ready to be put into a drag command. For an unknown
    // path it records a failure and returns a point that is still on the screen, so the command
    // stays well formed.
    auto at = [&](const json& path) {
        for (const json& it : board["items"])
            if (it["path"] == path) return std::to_string(it["position"]["screenX"].get<double>()) + " " +
                                           std::to_string(it["position"]["screenY"].get<double>());
        ADD_FAILURE() << "no item " << path;
        return std::string("0 0");
    };
    // The hint names two items by path; dragging from the first to the second joins them, which
    // must take the hint away.
    run("drag " + at(board["hint"][0]) + " " + at(board["hint"][1]));
    run("seconds 0.5");
    EXPECT_FALSE(state()["game"]["board"].contains("hint")) << "the hand is gone with its pair joined";

    playBoard(false);
    run("seconds 1.5");
    EXPECT_TRUE(up("panelLose"));
}

TEST_F(HeadlessDriverTest, PauseResumeReachTheGameAndEndingTheSessionRunsTheQuitHooks) {
    std::vector<std::string> seen;
    // `seen` lives in this test, and close() below ends the session while it is still in scope, so
    // the quit hook has a live vector to write to.
    session->world().create("probe")->addComponent<LifeProbe>()->seen = &seen;
    const std::vector<json> answers = script("pause\nresume\nquit\nframes 10\n");
    ASSERT_EQ(answers.size(), 3u); // nothing is read after quit
    // The quit command ends the reading but does not run the quit hook yet; that comes with
    // close(). The check therefore has to stand before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume"}));
    close();
    EXPECT_EQ(seen.back(), "quit");
}

TEST_F(HeadlessDriverTest, ScreenshotsAreWrittenAtTheAskedSize) {
    // The process id in the name keeps test programs running side by side from writing to the same
    // file.
    const fs::path file = fs::temp_directory_path() / ("pairline-driver-" + std::to_string(getpid()) + ".png");
    one("seconds 1");
    ASSERT_EQ(one("size 270 480")["ok"], true);
    ASSERT_EQ(one("screenshot " + file.string())["ok"], true);
    const testing_support::RgbImage img = testing_support::readPng(file.string());
    // Removed before the size checks, so that a failed one does not leave the picture behind.
    fs::remove(file);
    ASSERT_EQ(img.w, 270);
    ASSERT_EQ(img.h, 480);
    // Not a blank frame: the screen has more than one colour.
    const uint8_t* first = img.at(0, 0);
    bool varied = false;
    // Compares the three colour bytes of every seventh pixel in both directions with those of the
    // top left corner, and stops at the first that differs.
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
        // Standard error is joined to the output so the error line can be read, and input comes
        // from /dev/null so a program that reads it meets the end at once instead of waiting.
        const std::string cmd = std::string(PAIRLINE_BINARY) + " " + c.args + " 2>&1 </dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // pclose() waits for the program and returns a wait status, not the exit code, which
        // WEXITSTATUS takes out of it.
        const int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args << ": " << out;
        if (c.code == 2) {
            // Exactly one new line: the error must not be followed by the help text. For --version
            // and --help only the exit code is checked.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.args << ": " << out;
            EXPECT_TRUE(out.starts_with("pairline: ")) << out;
        }
    }
}

TEST(CommandLineProgram, HeadlessScriptAnswersOnlyJsonOnStandardOutput) {
    const fs::path script = fs::temp_directory_path() / ("pairline-script-" + std::to_string(getpid()) + ".txt");
    const fs::path data = fs::temp_directory_path() / ("pairline-script-data-" + std::to_string(getpid()));
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the program opens it.
    std::ofstream(script) << "frames 3\nstate\nwhat\nquit\n";
    // Here standard error is thrown away, so what is read is standard output alone, and each line
    // of it must be an answer. The data directory is this run's own, so no earlier save can change
    // the result.
    const std::string cmd = std::string(PAIRLINE_BINARY) + " --headless --seed 9 --data-dir " + data.string() +
                            " --script " + script.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Also waits for the program to end, so the script and its data are not deleted under it. The
    // code is 0 although one command was unknown.
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
    fs::remove(script);
    fs::remove_all(data);
    std::istringstream lines(out);
    std::vector<json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(json::parse(l, nullptr, false));
    ASSERT_EQ(answers.size(), 4u) << out;
    // Frame 3 after `frames 3` shows that the program itself runs no frames before the first
    // command.
    EXPECT_EQ(answers[1]["state"]["frame"], 3);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["command"], "quit");
}

} // namespace
