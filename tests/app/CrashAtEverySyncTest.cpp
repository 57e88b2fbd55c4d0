// Every group of writes one action makes is all or nothing across a crash. Each action is
// played once through the driver, reading the screen as a player would; the commands are then
// replayed as a script with the process killed at its first, second, ... disk sync (strace
// turns the N-th fdatasync into SIGKILL), and after each kill the save must show the action
// as not begun or as finished, never in between.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/DriverProcess.hpp"
#include "../support/TempDir.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::DriverProcess;
using testing_support::TempDir;
using Snapshot = std::map<std::string, std::string>; // key -> stored text, absent keys left out

constexpr int kSeed = 7;
const std::string kAds[] = {"ads A fill off", "ads B fill on", "ads B load ok", "ads B outcome complete",
                            "ads countdown 0.2"};

json readAsset(const std::string& name) {
    std::ifstream in(std::string(PAIRLINE_SOURCE_ASSETS) + "/" + name);
    return json::parse(in);
}

std::tm daysAgo(int days) {
    std::time_t then = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&then, &local);
    return local;
}

std::string dateText(const std::tm& t) {
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y:%m:%d", &t);
    return buf;
}

// The action's keys as a restart finds them in the save folder.
Snapshot readSave(const fs::path& dir, const std::vector<std::string>& keys, const std::vector<std::string>& loose) {
    auto store = pl::KeyValueStore::open((dir / "pairline.db").string());
    Snapshot out;
    for (const auto& k : keys)
        if (store->hasKey(k)) out[k] = store->getString(k);
    // A value the game keeps rewriting (a countdown) counts only as there or not.
    for (const auto& k : loose) out[k] = store->getFloat(k) > 0 ? "set" : "unset";
    return out;
}

std::string show(const Snapshot& s) {
    std::string out;
    for (auto& [k, v] : s) out += k + "=" + v + " ";
    return out.empty() ? "(nothing)" : out;
}

// A running game whose steps are snapshots of what the action has stored so far.
struct Play {
    DriverProcess& game;
    const std::vector<std::string>& keys;
    const std::vector<std::string>& loose;
    std::vector<Snapshot> steps;

    json run(const std::string& line) { return game.run(line); }
    json state() { return game.state(); }
    void step() {
        const json stored = game.state()["stored"];
        Snapshot s;
        for (const auto& k : keys)
            if (stored.contains(k)) s[k] = stored[k].get<std::string>();
        for (const auto& k : loose) {
            const bool set = stored.contains(k) && std::stof(stored[k].get<std::string>()) > 0;
            s[k] = set ? "set" : "unset";
        }
        steps.push_back(s);
    }
    void ads() {
        for (const auto& c : kAds) run(c);
    }
    void closeCalendarIfOpen() {
        const auto now = state(); // kept: the loop must not run over a destroyed temporary
        for (const auto& p : now["shown"])
            if (p == "panelMenuDaily") {
                run("tappath Canvas/panelMenuDaily/btnBack");
                run("seconds 1");
            }
    }
    void playCurrentLevel() {
        run("tappath Canvas/panelLobby/btnPlay");
        run("seconds 1");
        const auto moves = testing_support::solveBoard(state());
        ASSERT_FALSE(moves.empty()) << "no normal board in play";
        for (size_t i = 0; i < moves.size(); ++i) {
            run(moves[i]);
            if (i + 1 < moves.size()) run("frames 20");
        }
    }
};

int levelOf(const char* file) {
    const json index = readAsset("levels/index.json");
    for (size_t i = 0; i < index["levels"].size(); ++i)
        if (index["levels"][i] == file) return static_cast<int>(i);
    return -1;
}

struct Action {
    const char* name;
    std::map<std::string, int> seed; // stored before the first launch
    int giftTakenDaysAgo;            // 0: no calendar opening by itself; -1: never taken
    std::vector<std::string> keys;   // what the action writes
    std::vector<std::string> loose;
    std::function<void(Play&)> play; // calls step() after each part of the action
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

const Action kActions[] = {
    {"DailyClaim", {}, -1,
     {"countHint", "countDayDaily", "yearSave", "monthSave", "daySave", "timeDailySave", "isFinishWaitTimeDaily"}, {},
     [](Play& p) {
         p.run("seconds 1"); // the calendar opens by itself for a new player
         p.step();
         p.run("tappath Canvas/panelMenuDaily/btnNhanQua");
         p.run("seconds 1");
         p.step();
     }},
    {"DailyClaimDoubledByAVideo", {}, -1,
     {"countHint", "countDayDaily", "yearSave", "monthSave", "daySave", "timeDailySave", "isFinishWaitTimeDaily"}, {},
     [](Play& p) {
         p.ads();
         p.run("seconds 1");
         p.step();
         p.run("tappath Canvas/panelMenuDaily/btnNhanQuaX2");
         p.run("seconds 2");
         p.step();
     }},
    // Day 7 was claimed yesterday: opening today restarts the cycle and frees the gift at once.
    {"CalendarTheDayAfterTheSeventh", {{"countDayDaily", 7}, {"isFinishWaitTimeDaily", 1}}, 1,
     {"countDayDaily", "isFinishWaitTimeDaily"}, {},
     [](Play& p) {
         p.run("seconds 1");
         p.step();
     }},
    {"OnlineGift", {}, 0, {"countHint", "isGiveGif"}, {"timeRemaining"},
     [](Play& p) {
         p.run("seconds 1");
         p.run("tappath Canvas/panelLobby/btnOnlineGift");
         p.run("seconds 1");
         p.run("tappath Overlay/popupGifOnline/body/card/btnClaim");
         p.run("frames 2");
         p.step();
     }},
    {"Shop", {}, 0, {"countHint"}, {},
     [](Play& p) {
         p.ads();
         p.run("seconds 1");
         p.run("tappath Canvas/panelLobby/btnShop");
         p.run("seconds 1.2");
         p.run("tappath Overlay/panelMenuShop/product/card/btnVideo");
         p.run("seconds 2");
         p.step();
     }},
    {"WinOfATenthLevel", {{"levelPlayer", 9}}, 0, {"levelPlayer", "expPlayer", "countHint"}, {},
     [](Play& p) {
         p.run("seconds 1");
         p.closeCalendarIfOpen();
         p.playCurrentLevel();
         p.step();
         p.run("seconds 1.5"); // the win panel opens and stores nothing more
         p.step();
     }},
    {"WinThenRankUpThenItsDouble", {{"levelPlayer", 4}, {"expPlayer", 80}}, 0,
     {"levelPlayer", "expPlayer", "rankNow", "countHint"}, {},
     [](Play& p) {
         p.ads();
         p.run("seconds 1");
         p.closeCalendarIfOpen();
         p.playCurrentLevel();
         p.step();
         p.run("seconds 4"); // the panel, then the bar runs full
         p.step();
         p.run("tappath Overlay/panelWin/panelRankUp/popupRankUp/card/btnX2RankUp");
         p.run("seconds 2");
         p.step();
     }},
    {"WinThenTheBonusVideo", {{"levelPlayer", 2}}, 0, {"levelPlayer", "expPlayer", "levelPlayer3"}, {},
     [](Play& p) {
         p.ads();
         p.run("seconds 1");
         p.closeCalendarIfOpen();
         p.playCurrentLevel();
         p.step();
         p.run("seconds 3"); // the panel is up and its bar has run
         p.run("tappath Overlay/panelWin/zoomWin/card/btnGetIQ");
         p.run("seconds 2");
         p.step();
     }},
    {"TutorialWithItsWin", {{"levelPlayer", levelOf("special1a.json")}}, 0, {"levelPlayer", "expPlayer", "isTutorialType1"}, {},
     [](Play& p) {
         p.run("seconds 1");
         p.closeCalendarIfOpen();
         p.run("tappath Canvas/panelLobby/btnPlay");
         p.run("seconds 0.5");
         const json sorting = readAsset("levels/special1a.json");
         std::map<std::string, int> rowOf;
         for (size_t i = 0; i < sorting["iconItemSpecial"].size(); ++i)
             rowOf[sorting["iconItemSpecial"][i]] = sorting["idItemSpecial"][i];
         auto sprites = [&](const std::string& part) {
             std::vector<json> out;
             const json st = p.state();
             for (const json& s : st["sprites"])
                 if (s["path"].get<std::string>().find(part) != std::string::npos) out.push_back(s);
             return out;
         };
         auto at = [](const json& point) {
             return std::to_string(point[0].get<float>()) + " " + std::to_string(point[1].get<float>());
         };
         const size_t answers = sorting["iconItemSpecial"].size() - static_cast<size_t>(sorting["countSlot"].get<int>());
         for (size_t n = 0; n < answers; ++n) {
             const auto waiting = sprites("/posItemAnswer/itemSpecial");
             ASSERT_EQ(waiting.size(), 1u) << "answer " << n;
             const int row = rowOf[waiting[0]["sprite"]];
             const auto question = sprites("/rows/slot" + std::to_string(row) + "/itemSpecial");
             ASSERT_FALSE(question.empty());
             const float rowY = question[0]["center"][1];
             p.run("drag " + at(waiting[0]["center"]) + " 760 " + std::to_string(rowY) + " 10");
             if (n + 1 < answers) p.run("seconds 0.5"); // the next answer comes in
         }
         p.step();
     }},
};

int runScript(const std::string& strace, const fs::path& dir, const fs::path& script) {
    // The leak checker can't run under a tracer (it stops the process): off for these runs only.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + strace + " " + PAIRLINE_BINARY + " --headless --seed " + std::to_string(kSeed) +
                            " --data-dir " + dir.string() + " --script " + script.string() + " >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

bool straceWorks() {
    return std::system("strace -f -qq -o /dev/null -e trace=fdatasync true >/dev/null 2>&1") == 0;
}

class CrashAtEverySyncTest : public ::testing::TestWithParam<Action> {};

TEST_P(CrashAtEverySyncTest, TheActionIsStoredWholeOrNotAtAll) {
    if (!straceWorks()) GTEST_SKIP() << "strace can't trace here (install it with tools/deps.sh test)";
    const Action& a = GetParam();
    TempDir tmp("pairline-sync");
    const fs::path base = tmp.path() / "base";
    {
        auto store = pl::KeyValueStore::open((base / "pairline.db").string());
        for (auto& [k, v] : a.seed) store->setInt(k, v);
        if (a.giftTakenDaysAgo >= 0) {
            const std::tm day = daysAgo(a.giftTakenDaysAgo);
            store->setString("timeDailySave", dateText(day));
            store->setInt("yearSave", day.tm_year + 1900);
            store->setInt("monthSave", day.tm_mon + 1);
            store->setInt("daySave", day.tm_mday);
        }
    }
    auto fresh = [&](const std::string& name) {
        const fs::path d = tmp.path() / name;
        fs::create_directories(d);
        fs::copy_file(base / "pairline.db", d / "pairline.db");
        return d;
    };

    // Played once, reading the screen; the steps are the states the save may be found in.
    std::vector<Snapshot> states{readSave(base, a.keys, a.loose)};
    std::vector<std::string> commands;
    {
        const fs::path d = fresh("probe");
        DriverProcess game(d.string(), kSeed);
        ASSERT_TRUE(game.started());
        Play p{game, a.keys, a.loose, {}};
        a.play(p);
        if (HasFatalFailure()) return;
        game.run("quit");
        EXPECT_EQ(game.wait(), 0);
        for (const Snapshot& s : p.steps) {
            if (s != states.back()) states.push_back(s);
        }
        commands = game.sent();
    }
    ASSERT_GE(states.size(), 2u) << "the action stored nothing";
    const fs::path script = tmp.path() / "script.txt";
    {
        std::ofstream out(script);
        for (const auto& c : commands) out << c << "\n";
    }

    // The same script without a kill: how many syncs it makes, and that it ends where the play did.
    const fs::path counted = fresh("counted");
    const fs::path trace = tmp.path() / "syncs.txt";
    ASSERT_EQ(runScript("strace -f -qq -o " + trace.string() + " -e trace=fdatasync,fsync", counted, script), 0);
    int syncs = 0;
    {
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find("sync(") != std::string::npos) ++syncs;
    }
    ASSERT_GT(syncs, 0);
    EXPECT_EQ(readSave(counted, a.keys, a.loose), states.back()) << "the replay must end as the play did";

    std::vector<int> found(states.size(), 0);
    size_t last = 0;
    for (int n = 1; n <= syncs; ++n) {
        SCOPED_TRACE("killed at sync " + std::to_string(n) + " of " + std::to_string(syncs));
        const fs::path d = fresh("kill" + std::to_string(n));
        runScript("strace -f -qq -o /dev/null -e trace=fdatasync,fsync -e inject=fdatasync,fsync:signal=SIGKILL:when=" +
                      std::to_string(n),
                  d, script);
        const Snapshot after = readSave(d, a.keys, a.loose);
        size_t i = 0;
        while (i < states.size() && states[i] != after) ++i;
        ASSERT_LT(i, states.size()) << "half stored: " << show(after) << "\nbetween " << show(states[std::min(last, states.size() - 1)])
                                    << "\nand " << show(states[std::min(last + 1, states.size() - 1)]);
        EXPECT_GE(i, last) << "a later kill found an earlier state";
        last = std::max(last, i);
        ++found[i];
    }
    std::string figures;
    for (size_t i = 0; i < found.size(); ++i) figures += " " + std::to_string(found[i]);
    std::printf("[ figures  ] %s: %d sync points; kills finding each state in turn:%s\n", a.name, syncs, figures.c_str());
}

INSTANTIATE_TEST_SUITE_P(Actions, CrashAtEverySyncTest, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
