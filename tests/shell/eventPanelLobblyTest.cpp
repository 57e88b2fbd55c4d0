// The lobby: the title slide, the level label, the daily-gift notice and the calendar that
// opens by itself only at launch.
#include "shell/eventPanelLobbly.hpp"

#include "../support/GameFixture.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/idAllPanel.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace {

// Moves in and out of the lobby with the menu handlers and reads back tween counts, scales,
// rotations, positions and label text. Each test that needs a quiet start saves the gift date
// before launch(), because that date decides whether the calendar opens and whether the notice
// runs. The lobby is then left through the settings or the calendar and entered again, since these
// tests check its state after a fresh showing.
class LobbyTest : public testing_support::GameFixture {
protected:
    eventPanelLobbly& lobby() { return *obj("Canvas/panelLobby")->getComponent<eventPanelLobbly>(); }
    eventAllBtnMenu& menu() { return *eventAllBtnMenu::instanceEventAllBtnMenu; }
    bool shown(int id) { return showAllPanelMenu::instanceShowAllPanelMenu->allPanelMenu[id]->activeSelf(); }
    // Both the icon and its mark need a running tween as well as a visible mark, so a notice that
    // is only half started does not pass.
    bool noticeRuns() {
        return lobby().iconNotiDaily->activeSelf() && world->tweens().countFor(lobby().iconDaily) > 0 &&
               world->tweens().countFor(lobby().iconNotiDaily) > 0;
    }
    // This is stricter than the opposite of noticeRuns(): the icon must also stand at exactly
    // scale one, so a pulse stopped midway fails both checks.
    bool noticeStill() {
        return !lobby().iconNotiDaily->activeSelf() && world->tweens().countFor(lobby().iconDaily) == 0 &&
               world->tweens().countFor(lobby().iconNotiDaily) == 0 && lobby().iconDaily->localScale == pl::Vec3::one();
    }
};

TEST_F(LobbyTest, FirstLaunchOpensTheCalendarAndTheLobbyThenShowsTheNotice) {
    launch();
    EXPECT_TRUE(shown(idAllPanel::panelMenuDaily));
    EXPECT_FALSE(shown(idAllPanel::panelLobby));
    menu().eventLobbly();
    EXPECT_TRUE(noticeRuns());
    seconds(0.5);
    EXPECT_GT(lobby().iconDaily->localScale.x, 1.0f) << "the icon pulses";
    EXPECT_LT(lobby().iconNotiDaily->localEuler.z, 0.0f) << "the mark rocks";
    // Back to the lobby later in the run: no second automatic opening.
    menu().eventSetting();
    menu().eventLobbly();
    frames(3);
    EXPECT_TRUE(shown(idAllPanel::panelLobby));
}

TEST_F(LobbyTest, NoticeFollowsTheDateWithoutARestart) {
    store->setString("timeDailySave", "2026:03:14");
    launch(7, {2026, 3, 14, 23, 59, 0});
    EXPECT_TRUE(shown(idAllPanel::panelLobby)) << "today's gift is taken: the calendar stays shut";
    EXPECT_TRUE(noticeStill());
    // 23:59:00 plus 120 seconds is 00:01:00 on 15 March, so the saved 14 March no longer counts as
    // today.
    world->clock().advance(120); // past midnight
    menu().eventSetting();
    menu().eventLobbly();
    EXPECT_TRUE(noticeRuns());
    // The wait moves the pulse off scale one; without it the rewind check below would pass even if
    // nothing were rewound.
    seconds(0.4);
    store->setString("timeDailySave", "2026:03:15"); // the gift is taken
    menu().eventDaily();
    EXPECT_EQ(lobby().iconDaily->localScale, pl::Vec3::one()) << "hiding the lobby rewinds the pulse";
    menu().eventLobbly();
    EXPECT_TRUE(noticeStill());
}

TEST_F(LobbyTest, TitleSlidesInEachTimeAndTheLabelShowsTheLevelNumber) {
    store->setString("timeDailySave", "2026:03:14");
    store->setInt("levelPlayer", 11);
    launch();
    pl::GameObject* title = lobby().titleGame;
    const float start = lobby().posStart->position().y, end = lobby().posEnd->position().y;
    ASSERT_GT(start, end);
    EXPECT_EQ(textOf("Canvas/panelLobby/levelPill/txtLevel"), "Level: 12");
    // The first pass sees the showing made by launch(), the second the one made by eventLobbly()
    // at the end of the first pass.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_GT(title->position().y, end + 100) << "it starts from above";
        seconds(0.8);
        EXPECT_NEAR(title->position().y, end, 0.5f);
        menu().eventSetting();
        EXPECT_NEAR(title->position().y, start, 0.5f) << "back to its resting place while hidden";
        // The level changes while the lobby is hidden, so the label is right only if it is
        // refreshed on showing: the stored index 12 reads as "Level: 13".
        getSetInfoPlayer::setInt("levelPlayer", 12, getSetInfoPlayer::levelPlayer);
        menu().eventLobbly();
    }
    EXPECT_EQ(textOf("Canvas/panelLobby/levelPill/txtLevel"), "Level: 13");
}

} // namespace
