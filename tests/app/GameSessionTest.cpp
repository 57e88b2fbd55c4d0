// A save the game can't write is said once on standard error and in the lobby, and the game
// plays on with what the save held: a second copy on the same save, and a read-only folder.
// A session built on another thread (as the desktop builds it while its window opens) plays
// the same game as one made in one step.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "../support/DriverProcess.hpp"
#include "../support/LocalDate.hpp"
#include "../support/TempDir.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "content/ContentSnapshot.hpp"
#include "content/GameData.hpp"
#include "platform/sdl/HeadlessBackend.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

using nlohmann::json;
using testing_support::DriverProcess;

// Key of the warning in the state's "labels" object. It is present in a copy that can't save and
// absent in one that can, so tests check both its text and its absence.
const std::string kNotice = "Canvas/panelLobby/notiNotSaved/txtNotSaved";

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string today() { return testing_support::todayAsStored(); }

// Writes a save before the game runs. The level is counted from zero, so 9 is shown as "Level:
// 10". With today's date under timeDailySave the game comes up in the lobby, and scripts can tap
// btnPlay without first leaving the daily calendar, as play() below has to. The store is local, so
// it is gone before a game opens the same file.
void seed(const std::string& dir, int level) {
    auto store = pl::KeyValueStore::open(dir + "/pairline.db");
    store->setInt("levelPlayer", level);
    store->setString("timeDailySave", today());
}

TEST(GameSessionTest, ASecondCopyShowsTheSaveSaysSoOnceAndNeverWritesOverTheFirst) {
    testing_support::TempDir dir("pairline-two-copies");
    seed(dir.path().string(), 9);
    // The order matters: this copy has to be running on the save before the second starts, since
    // the later one is expected to give way.
    DriverProcess first(dir.path().string(), 1, dir / "first.err");
    ASSERT_TRUE(first.started());
    first.run("seconds 1");
    {
        DriverProcess second(dir.path().string(), 2, dir / "second.err");
        ASSERT_TRUE(second.started());
        second.run("seconds 1");
        json labels = second.state()["labels"];
        EXPECT_EQ(labels["Canvas/panelLobby/levelPill/txtLevel"], "Level: 10") << "it shows the save";
        EXPECT_EQ(labels[kNotice], "Progress won't be saved this time\nAnother copy of the game is using this save");
        // It plays, on its own copy: the first one's progress stays.
        second.run("tappath Canvas/panelLobby/btnPlay");
        second.run("seconds 1");
        // Each move is a driver command, and the 20 frames after it give the game time to act on
        // it before the next.
        for (const auto& move : testing_support::solveBoard(second.state())) {
            second.run(move);
            second.run("frames 20");
        }
        // The win raises the record from 9 to 10 in this process only; the checks on the first
        // copy below expect 9 still.
        EXPECT_EQ(second.state()["game"]["record"]["levelPlayer"], 10) << "won in memory";
        second.run("quit");
        EXPECT_EQ(second.wait(), 0);
    }
    // Read after the process has ended, so the count of one covers its whole run, the win
    // included.
    const std::string err = slurp(dir / "second.err");
    EXPECT_EQ(count(err, "progress won't be saved this time: another copy of the game is using this save"), 1) << err;

    json st = first.state();
    EXPECT_FALSE(st["labels"].contains(kNotice)) << "the first copy saves";
    // "stored" holds the saved values as text, hence "9" here against the number 10 in the record
    // above.
    EXPECT_EQ(st["stored"]["levelPlayer"], "9");
    first.run("quit");
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(slurp(dir / "first.err"), "");
    // Opened once both copies have exited, this checks the file itself and not what a running game
    // reports.
    EXPECT_EQ(pl::KeyValueStore::open(dir / "pairline.db")->getInt("levelPlayer"), 9);
}

TEST(GameSessionTest, AReadOnlyFolderShowsItsSaveAndSaysProgressWontBeKept) {
    testing_support::TempDir dir("pairline-read-only");
    const std::string data = dir / "data";
    seed(data, 8);
    // These modes matter when the game runs as another user: it must be able to pass through the
    // folders and read the save and the script, which belong to root.
    chmod(data.c_str(), 0755);
    chmod((data + "/pairline.db").c_str(), 0644);
    chmod(dir.path().c_str(), 0755);
    const std::string script = dir / "script.txt";
    std::ofstream(script) << "seconds 1\nstate\ntappath Canvas/panelLobby/btnPlay\nseconds 1\nquit\n";
    chmod(script.c_str(), 0644);
    // Root writes anywhere, so as root the game runs as nobody; otherwise the folder is made read-only.
    std::string as;
    // As root the folder can stay 0755, because only its owner may write there. Otherwise the
    // folder becomes 0555 while the save file keeps 0644, so what is refused is creating files
    // beside it. The save has to be seeded before this point.
    if (geteuid() == 0) as = "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent ";
    else chmod(data.c_str(), 0555);
    // The shell opens err.txt before setpriv changes the user, and the file lies outside the
    // closed folder, so the error output can be written in both cases.
    const std::string cmd = as + PAIRLINE_BINARY + " --headless --seed 1 --data-dir " + data + " --script " + script +
                            " 2>" + (dir / "err.txt");
    const std::string before = slurp(data + "/pairline.db");
    std::string out;
    // The output is read to its end before pclose, so the game can't block on a full pipe. If
    // popen fails, the output stays empty and the check for a state below fails.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        EXPECT_EQ(pclose(p), 0);
    }
    // Write permission comes back before the first assertion that can leave the test early, so the
    // folder's contents can still be deleted.
    chmod(data.c_str(), 0755);
    json state;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        // With exceptions off, a line that isn't JSON gives a discarded value and is skipped; the
        // last answer with a state wins.
        json line = json::parse(out.substr(start, end - start), nullptr, false);
        if (line.is_object() && line.contains("state")) state = line["state"];
    }
    ASSERT_TRUE(state.is_object()) << out;
    EXPECT_EQ(state["labels"]["Canvas/panelLobby/levelPill/txtLevel"], "Level: 9");
    // A missing label falls back to an empty text, which fails this check instead of throwing.
    EXPECT_NE(state["labels"].value(kNotice, "").find("Progress won't be saved this time\nThe save folder can't be written"),
              std::string::npos);
    EXPECT_EQ(count(slurp(dir / "err.txt"), "progress won't be saved this time"), 1);
    EXPECT_EQ(slurp(data + "/pairline.db"), before);
}

// Seed and clock are fixed so that two sessions deal the same board on the same day and their
// answers can be compared whole.
app::GameSession::Config sessionConfig(const std::string& assets) {
    app::GameSession::Config config;
    config.assetsDir = assets;
    config.seed = 11;
    config.clock = pl::DateTime{2026, 3, 14, 9, 30, 0};
    return config;
}

// The answers of a short script: the calendar, the lobby, level 1 with one couple drawn.
std::vector<json> play(app::GameSession& session, pl::HeadlessBackend& backend) {
    app::HeadlessDriver driver(session, backend);
    std::vector<json> answers;
    for (const char* line : {"seconds 1", "tappath Canvas/panelMenuDaily/btnBack", "seconds 1",
                             "tappath Canvas/panelLobby/btnPlay", "seconds 1", "state"})
        answers.push_back(driver.execute(line));
    const json items = answers.back()["state"]["game"]["board"]["items"];
    // The six commands above give six answers, and the drag and the second state make eight. With
    // fewer than two items on the board the list stays at six, which the caller's check for at
    // least eight catches.
    if (items.size() >= 2) {
        const json& a = items[0]["position"];
        const json& b = items[1]["position"];
        answers.push_back(driver.execute("drag " + a["screenX"].dump() + " " + a["screenY"].dump() + " " +
                                         b["screenX"].dump() + " " + b["screenY"].dump()));
        answers.push_back(driver.execute("state"));
    }
    return answers;
}

TEST(GameSessionTest, BuiltOnAnotherThreadAndStartedHereItPlaysAsOneMadeInOneStep) {
    pl::HeadlessBackend directBackend;
    app::GameSession direct(sessionConfig(PAIRLINE_SOURCE_ASSETS), directBackend);
    ASSERT_TRUE(direct.ok()) << direct.error();
    const std::vector<json> expected = play(direct, directBackend);
    ASSERT_GE(expected.size(), 8u) << "level 1 shows its board";

    std::unique_ptr<app::GameSession> built;
    // The join comes before any use of the session, so the two threads never touch it at once and
    // no lock is needed. No backend is involved until start().
    std::thread([&] { built = std::make_unique<app::GameSession>(sessionConfig(PAIRLINE_SOURCE_ASSETS)); }).join();
    EXPECT_FALSE(built->ok()) << "not started yet";
    pl::HeadlessBackend backend;
    ASSERT_TRUE(built->start(backend)) << built->error();
    EXPECT_TRUE(built->ok());
    // Compares the answers to all the commands, including the states before and after the drag,
    // not just the final one.
    EXPECT_EQ(play(*built, backend), expected);
    // The music reaches the backend's output, handed over when the session started.
    const auto& music = backend.recorder().channel(pl::AudioChannel::Music);
    EXPECT_EQ(music.clip, directBackend.recorder().channel(pl::AudioChannel::Music).clip);
    EXPECT_TRUE(music.playing);
    EXPECT_GT(backend.recorder().channel(pl::AudioChannel::Effect).plays, 0) << "the taps click";
}

// The folder is empty, yet construction itself goes through: the failure shows as a false return
// from start(), with the reason in error().
TEST(GameSessionTest, BrokenContentBuiltAheadRefusesToStartAndNamesTheFile) {
    testing_support::TempDir dir("pairline-no-content");
    app::GameSession session(sessionConfig(dir.path().string()));
    pl::HeadlessBackend backend;
    EXPECT_FALSE(session.start(backend));
    EXPECT_FALSE(session.ok());
    EXPECT_NE(session.error().find("index.json: (file): file does not exist"), std::string::npos) << session.error();
}

// The browser's start: the content from its snapshot plays the game the files give, and a
// snapshot it cannot read refuses the start with the reader's line.
TEST(GameSessionTest, ASessionFromTheContentSnapshotPlaysAsOneFromTheFiles) {
    pl::HeadlessBackend filesBackend;
    app::GameSession files(sessionConfig(PAIRLINE_SOURCE_ASSETS), filesBackend);
    ASSERT_TRUE(files.ok()) << files.error();
    const std::vector<json> expected = play(files, filesBackend);

    testing_support::TempDir dir("pairline-snapshot-session");
    content::ContentErrors errors;
    const auto data = content::loadGameData(PAIRLINE_SOURCE_ASSETS, errors);
    ASSERT_TRUE(data) << content::errorLines(errors);
    // The temporary stream closes at the end of the statement, so the snapshot is fully on disk
    // before a session reads it. Binary mode keeps its bytes unchanged.
    std::ofstream(dir / "pairline.snapshot", std::ios::binary) << content::writeContentSnapshot(*data);
    std::ofstream(dir / "broken.snapshot", std::ios::binary) << "PLSNAPSH";

    // No such folder is created, so a session that starts can't have fallen back on the asset
    // files.
    app::GameSession::Config config = sessionConfig(dir / "no-assets-here");
    config.snapshotPath = dir / "pairline.snapshot";
    pl::HeadlessBackend backend;
    app::GameSession fromSnapshot(config, backend);
    ASSERT_TRUE(fromSnapshot.ok()) << fromSnapshot.error();
    EXPECT_EQ(play(fromSnapshot, backend), expected);

    config.snapshotPath = dir / "broken.snapshot";
    // Eight bytes are too few for the header, and the error starts with the snapshot's path.
    app::GameSession refused(config, backend);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), dir / "broken.snapshot" + ": the content snapshot is cut short in its header");
}

} // namespace
