// A new player's first levels through the headless driver, as a script author would play
// them: the board is read from `state`, lines are dragged, buttons tapped by scene path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/DriverFixture.hpp"

namespace {

using nlohmann::json;

const std::string kWinCard = "Overlay/panelWin/zoomWin/card";

class LevelFlowDriverTest : public testing_support::DriverFixture {
protected:
    void SetUp() override { launch(1); }

    int stored(const std::string& key) {
        json s = state()["stored"];
        return s.contains(key) ? std::stoi(s[key].get<std::string>()) : 0;
    }
    bool buttonShown(const std::string& path) {
        json buttons = state()["buttons"];
        for (auto& b : buttons)
            if (b["path"] == path) return true;
        return false;
    }
};

TEST_F(LevelFlowDriverTest, NewPlayerWinsThreeTakesTheBonusLosesAndReplaysThenSkipsByVideo) {
    run("seconds 1");
    closeDailyIfOpen();
    run("ads A fill off");
    run("ads B fill on");
    run("ads B load ok");
    run("ads B outcome complete");
    run("ads countdown 1");
    run("tappath Canvas/panelLobby/btnPlay");
    run("seconds 1");

    const int expMax = 25; // levels 1 to 20 in the authored rank table
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        playBoard(true);
        run("seconds 1.2");
        ASSERT_TRUE(label(kWinCard + "/txtNameRank").size() > 0) << "the win panel is up";
        EXPECT_EQ(stored("levelPlayer"), level);
        EXPECT_EQ(stored("expPlayer"), level * expMax);
        run("seconds 3");
        EXPECT_EQ(label(kWinCard + "/barExp/txtExp"), std::to_string(level * expMax) + " %");
        if (level < 3) {
            EXPECT_FALSE(buttonShown(kWinCard + "/btnGetIQ"));
            run("tappath " + kWinCard + "/btnNext");
            run("seconds 1");
            EXPECT_EQ(label("Canvas/panelGamePlay/hud/levelPill/txtLevel"), "LEVEL " + std::to_string(level + 1));
        }
    }

    // Level 3 offers the bonus instead of Next; its video sends the bar on past full.
    ASSERT_TRUE(buttonShown(kWinCard + "/btnGetIQ"));
    EXPECT_FALSE(buttonShown(kWinCard + "/btnNext"));
    run("tappath " + kWinCard + "/btnGetIQ");
    run("seconds 2.5"); // watched, closed, paid
    EXPECT_EQ(stored("levelPlayer3"), 1);
    run("seconds 1");
    int seen = std::stoi(label(kWinCard + "/barExp/txtExp"));
    EXPECT_GT(seen, 3 * expMax) << "the bar runs on from where it stood";
    run("seconds 3");
    EXPECT_EQ(stored("rankNow"), 1);
    EXPECT_EQ(stored("expPlayer"), 0);
    run("seconds 1.5");
    run("tappath Overlay/panelWin/panelRankUp/popupRankUp/card/btnOkRankUp");
    run("seconds 2");
    ASSERT_TRUE(buttonShown(kWinCard + "/btnNext"));
    run("seconds 1");
    run("tappath " + kWinCard + "/btnNext");
    run("seconds 1");

    // Level 4 lost: nothing stored moves; replay gives a fresh board of the same level.
    json before = state()["stored"];
    playBoard(false);
    run("seconds 1.2");
    EXPECT_TRUE(buttonShown("Overlay/panelLose/zoomLose/card/btnReplay"));
    EXPECT_EQ(state()["stored"], before);
    run("tappath Overlay/panelLose/zoomLose/card/btnReplay");
    run("seconds 1");
    EXPECT_FALSE(buttonShown("Overlay/panelLose/zoomLose/card/btnReplay"));
    json board = state()["game"]["board"];
    EXPECT_EQ(board["level"], "level4");
    EXPECT_EQ(board["couples"], 0);
    playBoard(true);
    run("seconds 3.5");
    EXPECT_EQ(stored("levelPlayer"), 4);
    run("tappath " + kWinCard + "/btnNext");
    run("seconds 1");

    // Level 5 skipped by video: a win in every respect.
    EXPECT_EQ(state()["game"]["board"]["level"], "level5");
    run("tappath Canvas/panelGamePlay/hud/btnSkip");
    run("seconds 0.5");
    EXPECT_TRUE(buttonShown("AdVideo/btnSkip")) << "the video is playing";
    run("seconds 3.5");
    EXPECT_EQ(stored("levelPlayer"), 5);
    EXPECT_EQ(stored("expPlayer"), 2 * expMax);
    EXPECT_TRUE(label(kWinCard + "/txtNameRank").size() > 0);
}

// A board lost and mended under the open lose panel wins; the bonus offer of level 3 leads on
// only through its video while one is ready, and gets a way out once no network fills.
TEST_F(LevelFlowDriverTest, NewPlayerMendsALossUnderTheLosePanelAndMeetsTheBonusOfferAsTheNetworksAllow) {
    const std::string replay = "Overlay/panelLose/zoomLose/card/btnReplay";
    const std::string noThanks = kWinCard + "/btnGetIQ/btnNoThanks";
    run("seconds 1");
    closeDailyIfOpen();
    run("ads A fill off");
    run("ads B fill on");
    run("tappath Canvas/panelLobby/btnPlay");
    run("seconds 1");
    playBoard(true);
    run("seconds 3");
    run("tappath " + kWinCard + "/btnNext");
    run("seconds 1");

    ASSERT_EQ(state()["game"]["board"]["level"], "level2");
    playBoard(false);
    run("seconds 1.2");
    ASSERT_TRUE(buttonShown(replay)) << "the lose panel is up";
    playBoard(true); // drawn right over the red lines, under the open panel
    EXPECT_EQ(state()["game"]["board"]["isWin"], true);
    EXPECT_FALSE(buttonShown(replay)) << "the mended board closed the lose panel";
    run("seconds 1.2");
    EXPECT_TRUE(buttonShown(kWinCard + "/btnNext") || buttonShown(kWinCard + "/btnGetIQ")) << "the win panel is up";
    run("seconds 2");
    EXPECT_EQ(stored("levelPlayer"), 2);
    run("tappath " + kWinCard + "/btnNext");
    run("seconds 1");

    ASSERT_EQ(state()["game"]["board"]["level"], "level3");
    playBoard(true);
    run("seconds 3");
    ASSERT_TRUE(buttonShown(kWinCard + "/btnGetIQ"));
    EXPECT_FALSE(buttonShown(kWinCard + "/btnNext"));
    EXPECT_FALSE(buttonShown(noThanks)) << "a video is ready: the offer is no dead end";
    run("ads B fill off");
    run("frames 2");
    ASSERT_TRUE(buttonShown(noThanks)) << "no network fills: the player needs a way on";
    run("tappath " + noThanks);
    run("seconds 1");
    EXPECT_TRUE(buttonShown(kWinCard + "/btnNext"));
    EXPECT_EQ(stored("levelPlayer3"), 0) << "the bonus was left, not paid";
}

} // namespace
