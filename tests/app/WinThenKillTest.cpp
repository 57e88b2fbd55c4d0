// A new player's journey through the driver binary: win level 10, the game killed a fifth of
// a second after the winning line (before its win panel has opened), then started again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "../support/DriverProcess.hpp"
#include "../support/LocalDate.hpp"
#include "../support/TempDir.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

using nlohmann::json;
using testing_support::DriverProcess;

std::string today() { return testing_support::todayAsStored(); }

TEST(WinThenKillTest, LevelTenWonThenKilledIsKeptOnceAfterARestart) {
    std::ifstream in(std::string(PAIRLINE_SOURCE_ASSETS) + "/ranks.json");
    const json ranks = json::parse(in);
    // Both expected values come from the same asset folder's ranks, so tuning them does not break
    // the test. The checks below are exact: a bonus paid twice would leave 2 * hintMin hints.
    const int bonus = ranks["hintMin"], exp = ranks["expMax"];
    testing_support::TempDir dir("pairline-win-kill");
    {
        // The store lives only inside this block, so this process has let go of it before the
        // driver starts on the same folder.
        auto store = pl::KeyValueStore::open((dir.path() / "pairline.db").string());
        // Levels count from 0 here: 9 is level 10, and the win must move it to 10, shown as
        // "Level: 11".
        store->setInt("levelPlayer", 9);
        store->setString("timeDailySave", today()); // today's gift taken: no calendar
    }
    {
        DriverProcess game(dir.path().string(), 4);
        ASSERT_TRUE(game.started());
        game.run("seconds 1");
        game.run("tappath Canvas/panelLobby/btnPlay");
        game.run("seconds 1");
        const json st = game.state();
        ASSERT_EQ(st["game"]["level"]["index"], 9);
        const auto moves = testing_support::solveBoard(st);
        ASSERT_FALSE(moves.empty());
        // Plays all moves but the last, which is sent on its own so that the time to the kill
        // counts from it.
        for (size_t i = 0; i + 1 < moves.size(); ++i) {
            game.run(moves[i]);
            game.run("frames 20");
        }
        game.run(moves.back()); // the winning line
        game.run("frames 12");  // 0.2 s of play
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The default of true makes a reply without "active" fail here instead of passing as a
        // closed panel.
        EXPECT_FALSE(game.run("where Overlay/panelWin").value("active", true)) << "killed before the panel opens";
        game.kill9();
    }
    // The second pass starts from what the first one left, so a bonus paid at every start would
    // show up there.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        DriverProcess game(dir.path().string(), 4);
        ASSERT_TRUE(game.started());
        game.run("seconds 1");
        json st = game.state();
        EXPECT_EQ(st["game"]["record"]["levelPlayer"], 10);
        EXPECT_EQ(st["game"]["record"]["countHint"], bonus) << "the bonus is paid once";
        EXPECT_EQ(st["game"]["record"]["expPlayer"], exp);
        EXPECT_EQ(st["labels"]["Canvas/panelLobby/levelPill/txtLevel"], "Level: 11");
        game.run("tappath Canvas/panelLobby/btnPlay");
        game.run("seconds 1");
        EXPECT_EQ(game.state()["game"]["level"]["index"], 10) << "level 11 is current";
        game.kill9(); // and again, with nothing to settle
    }
}

} // namespace
