// The level grid: pages and buttons built from templates, the three button looks for a player
// at a given level, the page it opens on, and a tap that starts replay mode.
#include "levelselect/pageViewLevels.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "LevelMenuFixture.hpp"
#include "levelselect/gridLayoutPage.hpp"
#include "platform/ui/Button.hpp"
#include "progress/getSetInfoPlayer.hpp"

namespace {

using namespace levelselect_test;

// A bare grid on a small fixture scene: 25 levels, 12 to a page, templates with nothing but
// the button, so the building rules show on their own.
class GridBuildTest : public ::testing::Test {
protected:
    pl::World w;
    pl::GameObject* content = nullptr;
    pageViewLevels* grid = nullptr;

    // Sets the player's level and fills in the grid's fields before the world loads, because the
    // pages are built from them by the time this returns. The tests then look at the result after
    // a single frame.
    void build(float levels, float perPage, int levelPlayer) {
        getSetInfoPlayer::levelPlayer = levelPlayer;
        pl::GameObject* screen = w.create("screen");
        auto* rect = screen->addComponent<pl::Image>();
        rect->size = {1080, 1920};
        content = w.create("pages", screen);
        content->addComponent<pl::UIElement>()->size = {1080, 900};
        grid = content->addComponent<pageViewLevels>();
        grid->allLevel = levels;
        grid->countBtnOnePage = perPage;
        grid->canvasGame = rect;
        // Longer than the one frame stepped below, so a test can still see the grid's rectangle at
        // its first width before it widens.
        grid->timeGetSizePanel = 0.1f;
        // Both templates live under the template root, not under content, so content's child count
        // gives the built pages alone.
        pl::GameObject* page = w.create("page", w.templateRoot());
        page->localPosition = {7, 30, 0}; // the copy keeps its own offset
        page->addComponent<gridLayoutPage>()->columns = 3;
        pl::GameObject* button = w.create("btn", w.templateRoot());
        button->addComponent<pl::Button>();
        button->addComponent<btnLevelPageView>();
        grid->prbPanel = page;
        grid->prbBtnLevel = button;
        w.load();
        w.step({}, 1.0 / 60);
    }
    // The player's level is static and outlives the world, so without this reset it would carry
    // over into the next test.
    void TearDown() override { getSetInfoPlayer::resetAll(); }
};

TEST_F(GridBuildTest, TwentyFiveLevelsMakeThreePagesOfTwelveTwelveAndOne) {
    build(25, 12, 13);
    ASSERT_EQ(content->childCount(), 3u);
    EXPECT_EQ(pageSwiper::totalPages, 3);
    // levelPlayer 13 is the fourteenth level: 13 / 12 gives 1 full page before it, so it is on
    // page 2.
    EXPECT_EQ(pageSwiper::currentPage, 2) << "level 14 is on the second page";
    EXPECT_FLOAT_EQ(pageViewLevels::sizeWith, 1080);
    // Half of the 1080 canvas width, which is where the first page is placed.
    EXPECT_FLOAT_EQ(pageViewLevels::spacingLeft, 540);
    const size_t sizes[] = {12, 12, 1};
    int i = 0;
    for (size_t p = 0; p < 3; ++p) {
        pl::GameObject* page = content->child(p);
        EXPECT_EQ(page->childCount(), sizes[p]) << "page " << p;
        // Half a width, plus the template's own 7, plus one width for each earlier page: 547, 1627
        // and 2707.
        EXPECT_FLOAT_EQ(page->localPosition.x, 540 + 7 + 1080.0f * p);
        EXPECT_FLOAT_EQ(page->localPosition.y, 30);
        for (pl::GameObject* b : page->children()) {
            auto* btn = b->getComponent<btnLevelPageView>();
            ASSERT_NE(btn, nullptr) << "the copy carries its own button code";
            // i isn't reset between pages, so the ids must run from 0 to 24 across all three.
            EXPECT_EQ(btn->idLevel, i);
            // State 0 is played, 1 is current and 2 is locked. Here 0 to 12 are played, 13 is
            // current and 14 to 24 are locked.
            EXPECT_EQ(btn->stateBtn, i < 13 ? 0 : (i == 13 ? 1 : 2)) << "button " << i;
            EXPECT_EQ(b->getComponent<pl::Button>()->interactable, i <= 13);
            ++i;
        }
    }
    EXPECT_EQ(grid->allLevel, 0) << "used up while building";
    // The grid's own rectangle widens to the pages a moment later.
    auto* rect = content->getComponent<pl::UIElement>();
    EXPECT_FLOAT_EQ(rect->size.x, 1080);
    // With the frame from build() this makes nine frames, 0.15 seconds, which is past the 0.1
    // second wait.
    for (int f = 0; f < 8; ++f) w.step({}, 1.0 / 60);
    EXPECT_FLOAT_EQ(rect->size.x, 3 * 1080);
    EXPECT_FLOAT_EQ(rect->size.y, 900);
}

// Zero per page must not reach a division. It behaves like one per page, so three levels give
// three pages and level 0 opens the first.
TEST_F(GridBuildTest, NoButtonsPerPageStillBuildsOneButtonAPage) {
    build(3, 0, 0);
    EXPECT_EQ(content->childCount(), 3u);
    EXPECT_EQ(pageSwiper::currentPage, 1);
}

class GridTest : public LevelMenuFixture {};

TEST_F(GridTest, ButtonsShowPlayedCurrentAndLockedForThePlayersLevel) {
    launchAt(0);
    const int n = levelCount();
    ASSERT_GT(n, 24) << "the cases below need three pages of twelve";
    // Division rounded up: 25 levels give 36 / 12 = 3 pages, while 24 would give 35 / 12 = 2.
    const int lastPage = (n + 11) / 12;
    // The pairs 11 and 12 sit on either side of a page boundary, and n - 1 and n + 5 on either
    // side of the end of the list.
    struct Case {
        int level;
        int page;
    } cases[] = {{0, 1}, {11, 1}, {12, 2}, {23, 2}, {n - 1, lastPage}, {n + 5, lastPage},
                 // edited saves: the menu shows the level the lobby shows and Play plays
                 {std::numeric_limits<int>::max(), lastPage}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("levelPlayer " + std::to_string(c.level));
        launchAt(c.level);
        // Levels past the end count as the last one and negative ones as the first, so exactly one
        // button is current in each case.
        const int current = std::clamp(c.level, 0, n - 1);
        openMenu();
        auto all = buttons();
        ASSERT_EQ(static_cast<int>(all.size()), n) << "one button per level";
        EXPECT_EQ(static_cast<int>(pages()->childCount()), lastPage);
        // The last page takes what the full pages leave over: with 25 levels, 25 - 24 = 1 button.
        EXPECT_EQ(pages()->child(lastPage - 1)->childCount(), static_cast<size_t>(n - 12 * (lastPage - 1)));
        const auto& looks = panelPageLevel::instancePanelLevel->sprStateBtnLevel;
        for (int i = 0; i < n; ++i) {
            btnLevelPageView* b = all[i];
            const int state = i < current ? 0 : (i == current ? 1 : 2);
            ASSERT_EQ(b->idLevel, i);
            ASSERT_EQ(b->stateBtn, state) << "button " << i;
            EXPECT_EQ(b->gameObject()->getComponent<pl::Button>()->interactable, state != 2);
            // Ids count from zero and labels from one. A locked button shows neither a number nor
            // its icon.
            EXPECT_EQ(b->txtLevel->text, state == 2 ? "" : std::to_string(i + 1));
            EXPECT_EQ(b->iconState->activeSelf(), state != 2);
            if (state != 2) {
                // The icon is looked up by state for played and current buttons; for a locked one
                // it is hidden, so its sprite isn't checked.
                EXPECT_EQ(b->iconState->getComponent<pl::Image>()->sprite,
                          panelPageLevel::instancePanelLevel->sprIconState[state]);
            }
            EXPECT_TRUE(b->bgBtn->color == looks[state].top);
        }
        EXPECT_EQ(pageSwiper::currentPage, c.page);
        EXPECT_FLOAT_EQ(pagesX(), restX(c.page)) << "the page of the current level shows at once";
        EXPECT_EQ(textOf(kPanel + "/moveUp/txtPage"), "Page " + std::to_string(c.page));
        EXPECT_EQ(textOf(kPanel + "/levelPill/txtLevelNow"), "Level " + std::to_string(current + 1));
        EXPECT_EQ(textOf("Canvas/panelLobby/levelPill/txtLevel"), "Level: " + std::to_string(current + 1));
    }
}

// Going from 11 to 12 crosses a page boundary, so one step of progress must change two buttons and
// also the page the menu opens on.
TEST_F(GridTest, ReopeningAfterAWinRefreshesTheButtonsAndStartsFromTheSameBase) {
    launchAt(11);
    openMenu();
    eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
    // Raises the progress directly in place of a won board, while the menu is closed.
    getSetInfoPlayer::setInt("levelPlayer", 12, getSetInfoPlayer::levelPlayer);
    openMenu();
    EXPECT_EQ(buttons()[11]->stateBtn, 0);
    EXPECT_EQ(buttons()[12]->stateBtn, 1);
    EXPECT_EQ(pageSwiper::currentPage, 2);
    EXPECT_FLOAT_EQ(pagesX(), restX(2));
    // The slide starts below the screen every time.
    eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
    // No time passes after leaving, so the content must be back at its start position at once, not
    // after a movement.
    EXPECT_FLOAT_EQ(obj(kPanel + "/moveUp")->position().y, obj(kPanel + "/posStart")->position().y);
}

TEST_F(GridTest, TappingAPlayedLevelReplaysItAndALockedOneDoesNothing) {
    launchAt(9);
    openMenu();
    // With the player at 9, button 10 is the first locked one, right after the current level.
    tapButton(10); // locked
    EXPECT_EQ(shownPanel(), idAllPanel::panelMenuLevel);
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView);

    const int clicks = sound().playCount();
    tapButton(2);
    EXPECT_TRUE(pageViewLevels::isPlayFromPageView);
    EXPECT_EQ(pageViewLevels::levelFromPageView, 2);
    EXPECT_EQ(shownPanel(), idAllPanel::panelGamePlay);
    EXPECT_EQ(music().clip, "soundInGame");
    EXPECT_GE(sound().playCount(), clicks + 1);
    // Compares the objects themselves: the board in play is the list's own child 2, matching the
    // button's id.
    EXPECT_EQ(loadLevels::instanceLoadlevel->currentLevel(), loadLevels::instanceLoadlevel->posLevelNormal->child(2));
    EXPECT_EQ(getSetInfoPlayer::levelPlayer, 9) << "choosing a level moves no progress";
}

// The replayed level equals the player's progress here, so the win has to end replay mode instead
// of moving it on to another level.
TEST_F(GridTest, TappingTheCurrentLevelIsReplayModeThatAWinEndsAtOnce) {
    launchAt(9);
    openMenu();
    tapButton(9);
    EXPECT_TRUE(pageViewLevels::isPlayFromPageView);
    EXPECT_EQ(pageViewLevels::levelFromPageView, 9);
    getSetInfoPlayer::giveStar();
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView) << "the win counts as normal progress";
}

TEST_F(GridTest, ADragThatStartsOnAButtonTurnsThePageInsteadOfPlaying) {
    launchAt(20);
    openMenu();
    ASSERT_EQ(pageSwiper::currentPage, 2);
    // Button 13 is on page 2 and already played at level 20, so a plain tap would start it. That
    // leaves the drag as the reason nothing is played.
    const pl::Vec2 on = buttons()[13]->gameObject()->getComponent<pl::Button>()->screenRect().center;
    press(on);
    // The two moves add up to 400 to the right, about 0.37 of the page width, which is enough to
    // turn back to page 1.
    move({on.x + 200, on.y});
    move({on.x + 400, on.y});
    release();
    EXPECT_EQ(shownPanel(), idAllPanel::panelMenuLevel);
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView);
    // Checked without waiting, since the page number changes on release and the content slides
    // there afterwards.
    EXPECT_EQ(pageSwiper::currentPage, 1);
}

} // namespace
