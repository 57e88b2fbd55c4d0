// Starts the real desktop build in a window (needs a display: ./test provides a virtual one),
// clicks buttons with real X input through xdotool (a button's press, and the way from the
// daily calendar through the lobby to the board) and reads the game's own F12 screenshots back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "PngFile.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::meanDiff;
using testing_support::readPng;
using testing_support::RgbImage;

std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string slurp(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class DesktopSmokeTest : public ::testing::Test {
protected:
    fs::path dir;
    pid_t pid = -1;
    std::string window;
    int shots = 0;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run ./test)";
        if (run("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (tools/deps.sh test)";
        dir = fs::temp_directory_path() / ("pairline-smoke-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!dir.empty()) fs::remove_all(dir);
    }

    void start(const std::vector<std::string>& extra = {}) {
        const std::string err = (dir / "stderr.txt").string();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        const std::string data = (dir / "data").string();
        std::vector<std::string> args{PAIRLINE_BINARY, "--seed", "1", "--data-dir", data};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid, PAIRLINE_BINARY, &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        std::istringstream ids(run("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                                   " --name '^Pairline$' 2>/dev/null"));
        ids >> window;
        ASSERT_FALSE(window.empty()) << "no game window appeared; stderr: " << slurp(err);
    }

    // Closes the window as the desktop does and waits for a clean exit.
    void closeWindow() {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "stderr.txt");
    }

    void xdo(const std::string& args) { run("xdotool " + args + " >/dev/null 2>&1"); }
    void click(float x, float y) {
        xdo("mousemove --window " + window + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
        pause(100);
        xdo("click 1");
    }

    // Presses F12 in the window and waits for the game to report the file written.
    RgbImage screenshot() {
        ++shots;
        xdo("windowfocus --sync " + window);
        xdo("key --window " + window + " F12");
        const fs::path file = dir / "data" / ("screenshot-" + std::to_string(shots) + ".png");
        for (int i = 0; i < 200; ++i) {
            if (slurp(dir / "stderr.txt").find(file.string()) != std::string::npos) return readPng(file.string());
            pause(25);
        }
        ADD_FAILURE() << "no screenshot " << file << "; stderr: " << slurp(dir / "stderr.txt");
        return {};
    }
    // The screen once it has come to rest: a fixed wait is too short on a loaded machine,
    // where the game's clock runs slow, and the comparisons below need a settled frame.
    // Three shots in a row nearly alike count as settled (loops such as pulsing icons never
    // stop, but move the mean far less than a change of screen); one that never settles fails.
    RgbImage settledScreenshot() {
        constexpr double kStill = 3.0; // the board's loops move it by about 2
        RgbImage last = screenshot();
        for (int i = 0, still = 0; i < 100 && !last.empty(); ++i) {
            pause(300);
            RgbImage next = screenshot();
            if (next.empty()) return next;
            const bool same = next.w == last.w && next.h == last.h && meanDiff(last, next) < kStill;
            still = same ? still + 1 : 0;
            last = std::move(next);
            if (still == 2) return last;
        }
        ADD_FAILURE() << "the screen did not settle";
        return last;
    }
    // The headless build's answers to a script, run on a save folder of the test's own.
    std::string headless(const fs::path& script) {
        return run(std::string(PAIRLINE_BINARY) + " --headless --seed 1 --data-dir " + (dir / "headless").string() +
                   " --script " + script.string());
    }
};

TEST_F(DesktopSmokeTest, ClickingAButtonInTheWindowPressesItWhereTheDriverSaysItIs) {
    // The first button on show two seconds in, and where it is, from the headless driver of
    // the same build.
    const fs::path script = dir / "state.txt";
    const fs::path shot = dir / "headless.png";
    std::ofstream(script) << "seconds 2\nsize 700 900\nscreenshot " << shot.string() << "\nstate\n";
    std::istringstream answers(headless(script));
    std::string line, last;
    while (std::getline(answers, line)) last = line;
    const auto state = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(state.is_object() && state.value("ok", false)) << last;
    float lx = -1, ly = -1;
    for (const auto& b : state["state"]["buttons"])
        if (b["interactable"] == true && b["enabled"] == true) {
            lx = b["center"][0], ly = b["center"][1];
            break;
        }
    ASSERT_GE(lx, 0) << "no button on show: " << last;

    start();
    if (HasFatalFailure()) return;
    // A window wider than the portrait aspect: the screen is letterboxed with side bars.
    const int W = 700, H = 900;
    xdo("windowsize --sync " + window + " " + std::to_string(W) + " " + std::to_string(H));
    const float scale = std::min(W / 1080.0f, H / 1920.0f);
    const int left = int((W - 1080 * scale) / 2), top = int((H - 1920 * scale) / 2);
    const int bx = left + int(lx * scale), by = top + int(ly * scale);

    const RgbImage before = settledScreenshot();
    ASSERT_EQ(before.w, W);
    ASSERT_EQ(before.h, H);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(before.at(left / 2, H / 2)[c], 0) << "the side bar is not black";
    // The same screen as the headless run shows at that moment (animations allowed for).
    const RgbImage headless = readPng(shot.string());
    ASSERT_EQ(headless.w, W);
    EXPECT_LT(meanDiff(before, headless), 6.0);

    xdo("mousemove --window " + window + " " + std::to_string(bx) + " " + std::to_string(by) + " mousedown 1");
    const RgbImage held = settledScreenshot();
    xdo("mouseup 1");
    const RgbImage after = settledScreenshot();
    ASSERT_FALSE(held.empty() || after.empty());

    // Pressed, the button looks different.
    const int r = int(60 * scale);
    EXPECT_GT(meanDiff(before, held, bx - r, by - r, bx + r, by + r), 2.0) << "the button did not react to the press";
    // Released, it no longer looks pressed (back to normal, or another screen is shown).
    EXPECT_GT(meanDiff(held, after, bx - r, by - r, bx + r, by + r), 2.0);

    // Closing the window ends the game cleanly.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "stderr.txt");
    EXPECT_TRUE(fs::exists(dir / "data" / "pairline.db"));
}

TEST_F(DesktopSmokeTest, BackFromTheDailyCalendarThenPlayOpensTheGameplayScreen) {
    // The same walk in the headless driver of this build: where the buttons are, what each
    // screen looks like, and that the last one is gameplay.
    const fs::path script = dir / "walk.txt";
    std::ofstream(script) << "seconds 2\nscreenshot " << (dir / "daily.png").string()
                          << "\nwhere Canvas/panelMenuDaily/btnBack\ntappath Canvas/panelMenuDaily/btnBack\nseconds 1.5\n"
                          << "screenshot " << (dir / "lobby.png").string()
                          << "\nwhere Canvas/panelLobby/btnPlay\ntappath Canvas/panelLobby/btnPlay\nseconds 2.5\n"
                          << "screenshot " << (dir / "game.png").string() << "\nstate\n";
    std::istringstream answers(headless(script));
    std::vector<nlohmann::json> where;
    nlohmann::json state;
    for (std::string line; std::getline(answers, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j["command"] == "where") where.push_back(j);
        if (j["command"] == "state") state = j;
    }
    ASSERT_EQ(where.size(), 2u);
    for (const auto& w : where) ASSERT_TRUE(w.value("active", false)) << w.dump();
    ASSERT_TRUE(state.is_object()) << "the driver gave no state";
    ASSERT_EQ(state["state"]["shown"], nlohmann::json::array({"panelGamePlay"})) << state["state"]["shown"].dump();

    start();
    if (HasFatalFailure()) return;
    const int W = 540, H = 960; // half the logical screen, no bars
    xdo("windowsize --sync " + window + " " + std::to_string(W) + " " + std::to_string(H));
    const RgbImage daily = settledScreenshot();
    click(where[0]["center"][0].get<float>() / 2, where[0]["center"][1].get<float>() / 2);
    const RgbImage lobby = settledScreenshot();
    click(where[1]["center"][0].get<float>() / 2, where[1]["center"][1].get<float>() / 2);
    const RgbImage game = settledScreenshot();
    ASSERT_FALSE(daily.empty() || lobby.empty() || game.empty());
    ASSERT_EQ(game.w, W);

    // Each click changed the screen, and each screen is the one the driver shows at that step
    // (animations allowed for): the calendar, the lobby, then the board.
    const RgbImage hlDaily = readPng((dir / "daily.png").string()), hlLobby = readPng((dir / "lobby.png").string()),
                   hlGame = readPng((dir / "game.png").string());
    EXPECT_GT(meanDiff(daily, lobby), 8.0) << "Back did not close the calendar";
    EXPECT_GT(meanDiff(lobby, game), 8.0) << "Play did not leave the lobby";
    EXPECT_LT(meanDiff(daily, hlDaily), 8.0);
    EXPECT_LT(meanDiff(lobby, hlLobby), 8.0);
    EXPECT_LT(meanDiff(game, hlGame), 8.0) << "the window does not show the gameplay screen";
    EXPECT_LT(meanDiff(game, hlGame), meanDiff(game, hlLobby));
}

TEST_F(DesktopSmokeTest, ASoundDeviceThatCannotOpenLeavesTheTerminalQuiet) {
    // ALSA prints its own error lines for a device it cannot find unless the game stops it.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "pairline-no-such-device", 1);
    struct Case {
        bool verbose;
        size_t audioLines;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.verbose ? "--verbose" : "default");
        start(c.verbose ? std::vector<std::string>{"--verbose"} : std::vector<std::string>{});
        if (HasFatalFailure()) break;
        pause(1500); // the device is tried after the first frame
        // A loaded machine (the sanitizer build) may take longer to get there: wait for the line.
        for (int waited = 0; c.audioLines > 0 && waited < 10000; waited += 100) {
            if (slurp(dir / "stderr.txt").find("audio") != std::string::npos) break;
            pause(100);
        }
        closeWindow();
        const std::string err = slurp(dir / "stderr.txt");
        std::istringstream lines(err);
        size_t audio = 0;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
            if (line.find("audio") != std::string::npos) ++audio;
        }
        EXPECT_EQ(audio, c.audioLines) << err;
        if (!c.verbose) {
            EXPECT_EQ(err, "");
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
}

TEST_F(DesktopSmokeTest, KeysInTheWindowPlayAndShowTheFocusRingOverALostBoardsDashedLines) {
    // The driver of this build, with the same keys: where the pictures are, and the frames the
    // window must match once a board is drawn wrong and Tab brings the ring out.
    const fs::path first = dir / "first.txt";
    std::ofstream(first) << "seconds 2\nkey escape\nseconds 1\nkey enter\nseconds 2\nstate\n";
    std::istringstream answers(headless(first));
    nlohmann::json state;
    for (std::string line; std::getline(answers, line);)
        if (auto j = nlohmann::json::parse(line, nullptr, false); j.is_object() && j["command"] == "state") state = j;
    ASSERT_TRUE(state.is_object()) << "the driver gave no state";
    std::map<int, std::map<int, std::pair<float, float>>> at; // column -> couple id -> centre
    for (const auto& it : state["state"]["game"]["board"]["items"])
        at[it["indexColumn"]][it["idCouple"]] = {it["position"]["screenX"], it["position"]["screenY"]};
    ASSERT_EQ(at.size(), 2u);
    std::vector<std::pair<std::pair<float, float>, std::pair<float, float>>> wrong;
    std::vector<int> ids;
    for (const auto& [id, p] : at[1]) ids.push_back(id);
    for (size_t i = 0; i < ids.size(); ++i) wrong.push_back({at[1][ids[i]], at[2][ids[(i + 1) % ids.size()]]});
    const fs::path second = dir / "second.txt";
    {
        std::ofstream out(second);
        out << "seconds 2\nkey escape\nseconds 1\nkey enter\nseconds 2\n";
        for (const auto& [a, b] : wrong)
            out << "tap " << a.first << " " << a.second << "\nseconds 0.3\ntap " << b.first << " " << b.second
                << "\nseconds 0.3\n";
        out << "seconds 2\nscreenshot " << (dir / "lost.png").string() << "\nkey tab\nseconds 0.5\nscreenshot "
            << (dir / "ring.png").string() << "\n";
    }
    headless(second);

    start();
    if (HasFatalFailure()) return;
    const int W = 540, H = 960;
    xdo("windowsize --sync " + window + " " + std::to_string(W) + " " + std::to_string(H));
    pause(1500);
    xdo("windowfocus --sync " + window);
    xdo("key --window " + window + " Escape");
    pause(1000);
    xdo("key --window " + window + " Return");
    pause(2000);
    auto tap = [&](std::pair<float, float> p) { // held over a few frames, as a finger does
        xdo("mousemove --window " + window + " " + std::to_string(int(p.first / 2)) + " " +
            std::to_string(int(p.second / 2)) + " mousedown 1");
        pause(120);
        xdo("mouseup 1");
        pause(300);
    };
    for (const auto& [a, b] : wrong) {
        tap(a);
        tap(b);
    }
    xdo("mousemove --window " + window + " 2 2"); // out of the way of the pictures
    const RgbImage lost = settledScreenshot();
    xdo("key --window " + window + " Tab");
    const RgbImage ring = settledScreenshot();
    ASSERT_FALSE(lost.empty() || ring.empty());

    const RgbImage hlLost = readPng((dir / "lost.png").string()), hlRing = readPng((dir / "ring.png").string());
    ASSERT_EQ(hlRing.w, W);
    EXPECT_LT(meanDiff(lost, hlLost), 8.0) << "the window's lost board is the driver's";
    EXPECT_LT(meanDiff(ring, hlRing), 8.0) << "the window shows the ring where the driver does";
    EXPECT_GT(meanDiff(lost, ring), 0.05) << "Tab brought no ring out";
}

TEST_F(DesktopSmokeTest, TheWindowComesBackWithTheSizePlaceAndFullScreenItWasLeftWith) {
    const fs::path config = dir / "config";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path file = config / "pairline" / "window.ini";
    auto geometry = [&] { return run("xdotool getwindowgeometry " + window); };

    start();
    if (!HasFatalFailure()) {
        xdo("windowsize --sync " + window + " 600 800");
        xdo("windowmove --sync " + window + " 100 50");
        pause(500);
        closeWindow();
        EXPECT_EQ(slurp(file), "x=100\ny=50\nwidth=600\nheight=800\nfullscreen=0\n");
        start();
    }
    if (!HasFatalFailure()) {
        pause(500);
        const std::string g = geometry();
        EXPECT_NE(g.find("Position: 100,50"), std::string::npos) << g;
        EXPECT_NE(g.find("Geometry: 600x800"), std::string::npos) << g;
        xdo("windowfocus --sync " + window);
        xdo("key --window " + window + " F11");
        pause(500);
        closeWindow();
        EXPECT_EQ(slurp(file), "x=100\ny=50\nwidth=600\nheight=800\nfullscreen=1\n")
            << "full screen is kept, and the frame to come back to";
        // Leaving full screen in the next launch gives that frame back.
        start();
    }
    if (!HasFatalFailure()) {
        pause(500);
        xdo("windowfocus --sync " + window);
        xdo("key --window " + window + " F11");
        pause(500);
        const std::string g = geometry();
        EXPECT_NE(g.find("Geometry: 600x800"), std::string::npos) << g;
        closeWindow();
        EXPECT_EQ(slurp(file), "x=100\ny=50\nwidth=600\nheight=800\nfullscreen=0\n");
    }
    setenv("XDG_CONFIG_HOME", before.c_str(), 1);
}

} // namespace
