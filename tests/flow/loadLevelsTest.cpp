// The level loader on the real scene: which level it activates and what it does to the hint
// button, the hint button's three outcomes, replay, leaving, and the shared controls.
#include "flow/loadLevels.hpp"

#include "../support/GameFixture.hpp"
#include "board/hintNormal.hpp"
#include "flow/BoardHints.hpp"
#include "flow/hideShowPanel.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "shell/LevelPlay.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace {

// Counts its level object's activations, to see a replay happen.
struct Probe : pl::Component {
    // Play itself switches the level on, so a test compares differences from a baseline and not
    // the bare counts.
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class LoaderTest : public testing_support::GameFixture {
protected:
    // The stored value has to be in place before launch(), which brings the game up on this store.
    void SetUp() override {
        store->setString("timeDailySave", "2026:03:14");
        launch();
    }
    loadLevels& loader() { return *loadLevels::instanceLoadlevel; }
    pl::Button& hintButton() { return *loader().btnHint->getComponent<pl::Button>(); }
    pl::GameObject* shop() { return eventAllBtnMenu::instanceEventAllBtnMenu->panelMenuShop; }
    // Returns the index of each active level, not just the first, so comparing with a one-element
    // list also catches an old level left on beside the new one.
    std::vector<int> activeLevels() {
        std::vector<int> out;
        for (size_t i = 0; i < loader().posLevelNormal->childCount(); ++i)
            if (loader().posLevelNormal->child(i)->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Goes through the menu's start handler, so the menu's own steps run as well as the loader's.
    void play() { eventAllBtnMenu::instanceEventAllBtnMenu->eventBtnStartGame(); }
};

TEST_F(LoaderTest, ActivatesOneLevelAndForcesTheHintButtonOnlyWhenItShould) {
    // The grid case below opens index 7, which needs at least eight levels.
    ASSERT_GE(loader().allLevel, 8);
    struct Case {
        const char* name;
        int levelPlayer;
        bool replay;
        int replayIndex;
        bool special; // tag the expected level "LevelSpecial"
        int expect;
        bool forced; // the hint button is made interactable
    } cases[] = {
        {"first level", 0, false, 0, false, 0, false},
        {"level five", 4, false, 0, false, 4, true},
        {"picked in the grid", 2, true, 7, false, 7, false},
        {"special level", 4, false, 0, true, 4, false},
    };
    // Indexes count from zero and the label from one. In the grid case levelPlayer is 2 but the
    // replay index is 7, so child 7 opens, the label reads "LEVEL 8" and the hint button is left
    // as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        getSetInfoPlayer::setInt("levelPlayer", c.levelPlayer, getSetInfoPlayer::levelPlayer);
        // These are statics that outlast a case, so both are written each time, even where no
        // replay is wanted.
        pageViewLevels::isPlayFromPageView = c.replay;
        pageViewLevels::levelFromPageView = c.replayIndex;
        pl::GameObject* target = loader().posLevelNormal->child(c.expect);
        const std::string tag = target->tag;
        if (c.special) target->tag = "LevelSpecial";
        // Switched off before each load, so a true afterwards can only have been set during this
        // load and not left by the case before.
        hintButton().interactable = false;
        loader().loadGameLevels();
        EXPECT_EQ(activeLevels(), std::vector<int>{c.expect});
        EXPECT_EQ(loader().currentLevel(), target);
        EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/levelPill/txtLevel"), "LEVEL " + std::to_string(c.expect + 1));
        EXPECT_EQ(hintButton().interactable, c.forced);
        // The level objects are shared by the cases, so a special tag must not stay on one of
        // them.
        target->tag = tag;
    }
}

TEST_F(LoaderTest, HintButtonSpendsAHintOnlyWhileItCanShowOne) {
    getSetInfoPlayer::setInt("levelPlayer", 4, getSetInfoPlayer::levelPlayer);
    struct Case {
        const char* name;
        int hints;
        bool winShowing;
        bool onGameplay;
        bool first;   // the free tutorial hint
        int left;     // hints after the press
        bool shopOpens;
    } cases[] = {
        {"no hints", 0, false, true, false, 0, true},
        {"three hints", 3, false, true, false, 2, false},
        {"under the win panel", 3, true, true, false, 3, true},
        {"outside gameplay", 3, false, false, false, 3, true},
        {"tutorial hint is free", 0, false, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case returns to gameplay first, because an earlier one may have left through the
        // settings.
        play();
        getSetInfoPlayer::setInt("countHint", c.hints, getSetInfoPlayer::countHint);
        // The count was changed behind the loader's back, so the label has to be refreshed before
        // the press.
        loader().refreshCountHint();
        if (c.winShowing) hideShowPanel::instanceHideShowPanel->showHidePanelWin(true);
        if (!c.onGameplay) eventAllBtnMenu::instanceEventAllBtnMenu->eventSetting();
        loader().hintGame(c.first);
        // The count lives in three places: the static field, the store and the badge. A press has
        // to leave them in agreement, whether it spent a hint or was turned down.
        EXPECT_EQ(getSetInfoPlayer::countHint, c.left);
        EXPECT_EQ(store->getInt("countHint"), c.left);
        EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), std::to_string(c.left));
        EXPECT_EQ(shop()->activeSelf(), c.shopOpens);
        // The shop and the win panel are closed by hand, as either one left open would change the
        // outcome of the next case.
        shop()->SetActive(false);
        hideShowPanel::instanceHideShowPanel->showHidePanelWin(false);
    }
}

// The menu buttons know the loader, and the loader the board's hints, only as they publish
// themselves; a torn-down world leaves neither behind for the next one.
TEST_F(LoaderTest, TheLoaderAndTheBoardsHintsArePublishedAndGoWithTheWorld) {
    EXPECT_EQ(LevelPlay::published, &loader());
    EXPECT_EQ(BoardHints::published, nullptr) << "no board played yet";
    getSetInfoPlayer::setInt("levelPlayer", 4, getSetInfoPlayer::levelPlayer);
    // Playing activates the board, and its hints publish themselves then; before this the loader
    // alone was published.
    play();
    ASSERT_NE(hintNormal::instanceHint, nullptr);
    EXPECT_EQ(hintNormal::instanceHint->gameObject(), loader().currentLevel());
    EXPECT_EQ(BoardHints::published, hintNormal::instanceHint);
    // From here on the old objects are gone, so the checks read the static pointers and do not go
    // through loader().
    world.reset();
    EXPECT_EQ(LevelPlay::published, nullptr);
    EXPECT_EQ(BoardHints::published, nullptr);
}

TEST_F(LoaderTest, TappingTheHintButtonSpendsOneAndTheCounterShowsIt) {
    store->setInt("countHint", 3);
    // The restart makes the game read the 3 from the store. The label is checked before play(), so
    // it must be filled without a level being opened.
    restart();
    getSetInfoPlayer::setInt("levelPlayer", 4, getSetInfoPlayer::levelPlayer);
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), "3");
    play();
    tap("Canvas/panelGamePlay/hud/btnHint");
    EXPECT_EQ(store->getInt("countHint"), 2);
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), "2");
}

TEST_F(LoaderTest, ReloadReplaysTheSameLevelAndLeavingHidesEverything) {
    getSetInfoPlayer::setInt("levelPlayer", 3, getSetInfoPlayer::levelPlayer);
    pl::GameObject* level = loader().posLevelNormal->child(3);
    // The probe sits on the level before play, but the baseline is taken after it, since opening
    // the level counts as an activation too.
    auto* probe = level->addComponent<Probe>();
    play();
    const int enables = probe->enables, disables = probe->disables;
    loader().reloadLevel();
    // One step down and one step up: the level is really switched off and on again. The list of
    // active levels would look the same if reload did nothing.
    EXPECT_EQ(probe->disables, disables + 1);
    EXPECT_EQ(probe->enables, enables + 1);
    EXPECT_EQ(activeLevels(), std::vector<int>{3});

    // Both tutorial objects are switched on by hand, so finding them hidden later proves that
    // leaving hid them.
    loader().handTutorial->SetActive(true);
    loader().lineTutorial->SetActive(true);
    loader().outGamePlay();
    EXPECT_TRUE(activeLevels().empty());
    EXPECT_FALSE(loader().handTutorial->activeSelf());
    EXPECT_FALSE(loader().lineTutorial->activeSelf());
    loader().reloadLevel();
    EXPECT_EQ(activeLevels(), std::vector<int>{3}) << "the level activated last comes back";
}

TEST_F(LoaderTest, SharedControlsFollowTheLevelAnnouncements) {
    play();
    // Both controls are put in the state opposite to the expected one, so the call has something
    // to change.
    loader().isBlockEvent = true;
    loader().btnSkip->SetActive(false);
    loader().ActiveUIHint();
    EXPECT_FALSE(loader().isBlockEvent);
    EXPECT_TRUE(loader().btnSkip->activeSelf());
    // The special announcement comes first because it hides the button, which gives the normal one
    // something to bring back.
    loader().activeLevelSpecial.raise();
    EXPECT_FALSE(loader().btnHint->activeSelf());
    loader().activeLevelNormal.raise();
    EXPECT_TRUE(loader().btnHint->activeSelf());
    EXPECT_EQ(loader().activeLevelNormal.count(), 1u) << "the loader is the one subscriber";
    EXPECT_EQ(loader().activeLevelSpecial.count(), 1u);
}

} // namespace
