// The pause panel on the real scene: it opens from the small scale every time, hides the
// pause button meanwhile, and its replay rebuilds the level in play.
#include "shell/eventPause.hpp"

#include "../support/GameFixture.hpp"
#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "flow/loadLevels.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/idAllPanel.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace {

// Opens and closes the pause popup through its own buttons and watches the scale of its body, the
// pause button and the board behind it. The fixture starts a level first, since the pause button
// belongs to the gameplay panel. The scale tests rely on the order of taps and waits: a reading
// right after a tap sees the start of the growth, one after 0.8 seconds its end. The replay test
// first draws a line, so that there is something for the replay to clear.
const std::string kPopup = "Canvas/panelGamePlay/popupPause";
const std::string kBody = kPopup + "/panelPause";
const std::string kPauseButton = "Canvas/panelGamePlay/hud/btnPause";

class PauseTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        store->setString("timeDailySave", "2026:03:14");
        store->setInt("levelPlayer", 1); // a normal level past the tutorial
        launch();
        eventAllBtnMenu::instanceEventAllBtnMenu->eventBtnStartGame();
        frames(2);
    }
    float bodyScale() const { return obj(kBody)->localScale.x; }
    // Looks through the parents too, so a popup left on inside a hidden gameplay panel does not
    // count as shown.
    bool popupShown() const { return obj(kPopup)->activeInHierarchy(); }
};

TEST_F(PauseTest, OpensFromTheSmallScaleEveryTimeAndSwapsWithThePauseButton) {
    EXPECT_FALSE(popupShown());
    tap(kPauseButton);
    EXPECT_TRUE(popupShown());
    // Read straight after the tap, before the growth has had time to pass half size.
    EXPECT_LT(bodyScale(), 0.5f) << "the first opening grows from small too";
    EXPECT_FALSE(obj(kPauseButton)->activeSelf());
    seconds(0.8);
    EXPECT_FLOAT_EQ(bodyScale(), 1.0f);

    tap(kBody + "/btnResume");
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(obj(kPauseButton)->activeSelf());
    // Closing puts the body back to 0.2 at once, so the next opening has a small scale to grow
    // from.
    EXPECT_FLOAT_EQ(bodyScale(), 0.2f);

    // Closed halfway through its growth, it still comes back small and grows again.
    tap(kPauseButton);
    seconds(0.2);
    tap(kBody + "/btnResume");
    // A growth still running on the closed panel would reach 1.0 within this wait, so a reading of
    // 0.2 shows that it was stopped as well as reset.
    seconds(0.8);
    EXPECT_FLOAT_EQ(bodyScale(), 0.2f) << "the growth stopped with the panel";
    tap(kPauseButton);
    EXPECT_LT(bodyScale(), 0.5f);
    seconds(0.8);
    EXPECT_FLOAT_EQ(bodyScale(), 1.0f);
}

TEST_F(PauseTest, ReplayRebuildsTheLevelInPlayAndCloses) {
    GameManager1* board = GameManager1::instanceGameManager1;
    ASSERT_NE(board, nullptr);
    // Kept to compare after the replay, which must reuse this same object and not put another in
    // its place.
    pl::GameObject* level = loadLevels::instanceLoadlevel->currentLevel();
    // One couple on the board, whatever its pictures.
    eventPrefabItem *a = nullptr, *b = nullptr;
    // Takes the first item found in column 1 and the first in column 2. They need not match,
    // because the test only wants a line between two columns.
    for (eventPrefabItem* it : board->allItems()) {
        if (it->indexColumn == 1 && !a) a = it;
        if (it->indexColumn == 2 && !b) b = it;
    }
    ASSERT_TRUE(a && b);
    tapAt(worldToScreen(a->gameObject()->position()));
    tapAt(worldToScreen(b->gameObject()->position()));
    frames(2);
    ASSERT_EQ(board->arrAllCouple.size(), 1u);
    // The couple must also have a drawn line before the replay; otherwise the empty board checked
    // later would prove nothing.
    ASSERT_FALSE(board->linesOf(board->arrSaveIndexCouple[0]).empty());

    tap(kPauseButton);
    seconds(0.8);
    tap(kBody + "/btnReplay");
    frames(1);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(obj(kPauseButton)->activeSelf());
    EXPECT_EQ(loadLevels::instanceLoadlevel->currentLevel(), level) << "the same level again";
    EXPECT_TRUE(level->activeSelf());
    EXPECT_TRUE(board->arrAllCouple.empty()) << "lines cleared";
    EXPECT_FALSE(a->hasCouple());
    EXPECT_NE(a->idCouple, 0) << "pictures dealt anew";
    EXPECT_EQ(showAllPanelMenu::instanceShowAllPanelMenu->allPanelMenu[idAllPanel::panelGamePlay]->activeSelf(), true);
}

// Leaves by the home button with the popup still open. A popup left active would appear again with
// the gameplay panel, so the test goes back in through Play and expects the pause button instead.
TEST_F(PauseTest, HomeClosesThePanelSoTheNextLevelStartsUnpaused) {
    tap(kPauseButton);
    seconds(0.8);
    tap(kBody + "/btnHome");
    EXPECT_TRUE(showAllPanelMenu::instanceShowAllPanelMenu->allPanelMenu[idAllPanel::panelLobby]->activeSelf());
    tap("Canvas/panelLobby/btnPlay");
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(obj(kPauseButton)->activeInHierarchy());
}

} // namespace
