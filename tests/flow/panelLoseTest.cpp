// The lose panel on the real scene: what it shows, and that replay changes nothing stored.
#include "flow/panelLose.hpp"

#include "FlowFixture.hpp"
#include "board/GameManager1.hpp"

namespace {

using namespace flow_test;

class PanelLoseTest : public FlowFixture {};

// After a loss nothing is blocked: the board stays in sight and takes presses under the open
// panel, and lines mended into a right board win the level and close the panel.
TEST_F(PanelLoseTest, BoardStaysPlayableUnderItAndAMendedBoardWinsAndClosesIt) {
    start(1);
    GameManager1* board = GameManager1::instanceGameManager1;
    ASSERT_EQ(board->countColumn, 2);
    drawBoard(1);
    ASSERT_FALSE(board->isWin);
    seconds(1.1);
    ASSERT_TRUE(shown(kLose));
    for (eventPrefabItem* it : board->allItems()) {
        const pl::Vec2 p = worldToScreen(it->gameObject()->position());
        EXPECT_EQ(world->uiRaycast(p), nullptr) << "the panel covers an item at " << p.x << ", " << p.y;
    }

    drawBoard(0);
    EXPECT_TRUE(board->isWin);
    EXPECT_FALSE(shown(kLose)) << "that loss no longer stands";
    seconds(1.1);
    EXPECT_TRUE(shown(kWin));
    EXPECT_FALSE(shown(kLose));
    EXPECT_EQ(store->getInt("levelPlayer"), 2);
    EXPECT_FLOAT_EQ(obj(kLose + "/zoomLose")->localScale.x, 0.1f) << "the next loss zooms in afresh";
}

// With the pause button in reach under the panel, its menu actions must not leave the panel
// floating over the lobby or over a fresh board.
TEST_F(PanelLoseTest, ThePanelGoesWithTheBoardItJudged) {
    const std::string pause = "Canvas/panelGamePlay/popupPause/panelPause";
    start(1);
    drawBoard(1);
    seconds(1.1);
    ASSERT_TRUE(shown(kLose));

    tap("Canvas/panelGamePlay/hud/btnPause");
    seconds(0.8);
    tap(pause + "/btnHome");
    frames(2);
    EXPECT_TRUE(shown("Canvas/panelLobby"));
    EXPECT_FALSE(shown(kLose)) << "not over the lobby";
    tap("Canvas/panelLobby/btnPlay");
    frames(2);
    EXPECT_TRUE(GameManager1::instanceGameManager1->arrAllCouple.empty()) << "the board starts afresh";
    EXPECT_FALSE(shown(kLose));

    drawBoard(1);
    seconds(1.1);
    ASSERT_TRUE(shown(kLose));
    tap("Canvas/panelGamePlay/hud/btnPause");
    seconds(0.8);
    tap(pause + "/btnReplay");
    frames(2);
    EXPECT_FALSE(shown(kLose)) << "a fresh board has no loss";
    EXPECT_TRUE(GameManager1::instanceGameManager1->arrAllCouple.empty());
}

TEST_F(PanelLoseTest, ShowsTheRecordAsItStandsAndReplaysTheSameLevel) {
    struct Case {
        const char* name;
        int level, exp, rank;
        float fill;
        const char* text;
    } cases[] = {
        {"stored experience above 100", 6, 105, 2, 1.0f, "105 %"},
        {"mid bar", 3, 40, 0, 0.4f, "40 %"},
        {"the last level", lastLevelIndex(), 0, 5, 0.0f, "0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(c.level, c.exp, c.rank, 2);
        const auto keys = store->keys();
        hideShowPanel::instanceHideShowPanel->showHidePanelLose(true);
        seconds(1);
        EXPECT_FLOAT_EQ(fillOf(kLose + "/zoomLose/card/barExp/imageExp"), c.fill);
        EXPECT_EQ(textOf(kLose + "/zoomLose/card/barExp/txtExp"), c.text);
        EXPECT_EQ(textOf(kLose + "/zoomLose/card/nameRank"), table()->nameOf(c.rank));
        EXPECT_EQ(obj(kLose + "/zoomLose/card/iconRank")->getComponent<pl::Image>()->sprite, table()->spriteOf(c.rank));
        EXPECT_FLOAT_EQ(obj(kLose + "/zoomLose")->localScale.x, 1.0f);

        tap(kLose + "/zoomLose/card/btnReplay");
        EXPECT_FALSE(shown(kLose));
        EXPECT_EQ(activeLevel(), c.level);
        EXPECT_FLOAT_EQ(obj(kLose + "/zoomLose")->localScale.x, 0.1f);
        EXPECT_EQ(store->keys(), keys);
        EXPECT_EQ(store->getInt("levelPlayer"), c.level);
        EXPECT_EQ(store->getInt("expPlayer"), c.exp);
        EXPECT_EQ(store->getInt("rankNow"), c.rank);
        EXPECT_EQ(store->getInt("countHint"), 2);
    }
}

} // namespace
