// Screen navigation on the real scene: one panel at a time, the click of every switch, the
// gameplay flag, the shop over everything, and the music each handler chooses.
#include "shell/showAllPanelMenu.hpp"

#include <functional>

#include "../support/GameFixture.hpp"
#include "flow/loadLevels.hpp"
#include "platform/ui/Canvas.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/idAllPanel.hpp"

namespace {

// Calls the menu handlers or taps the buttons wired to them, then checks which entry of
// allPanelMenu is active, the playing flag, the click and the music clip. The handlers act on
// shared singletons, so a step starts from the state the step before it left. The shop stands
// apart: it opens over the shown panel without taking its place in the list. The saved gift date
// makes the lobby the starting point of every test here.
class NavigationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        store->setString("timeDailySave", "2026:03:14"); // today's gift taken: no calendar at launch
        launch();
    }
    showAllPanelMenu& panels() { return *showAllPanelMenu::instanceShowAllPanelMenu; }
    eventAllBtnMenu& menu() { return *eventAllBtnMenu::instanceEventAllBtnMenu; }
    pl::AudioSource& sound() { return *Audiomanager::Instance->sound; }
    pl::AudioSource& music() { return *Audiomanager::Instance->music; }
    // Returns the index only when exactly one panel is active. Otherwise the result is -count -
    // 10, so none gives -10 and two give -12; neither can equal a panel index, and a failed check
    // still tells how many were on.
    int shown() {
        int id = -1, count = 0;
        for (size_t i = 0; i < panels().allPanelMenu.size(); ++i)
            if (panels().allPanelMenu[i]->activeSelf()) id = static_cast<int>(i), ++count;
        return count == 1 ? id : -count - 10;
    }
};

TEST_F(NavigationTest, PanelListIsInIndexOrder) {
    auto& list = panels().allPanelMenu;
    // The entries are read by index below, up to slot 5, so a shorter list has to stop the test
    // here.
    ASSERT_GE(list.size(), 6u);
    EXPECT_EQ(list[idAllPanel::panelLobby]->name(), "panelLobby");
    EXPECT_EQ(list[idAllPanel::panelGamePlay]->name(), "panelGamePlay");
    EXPECT_EQ(list[idAllPanel::panelMenuDaily]->name(), "panelMenuDaily");
    EXPECT_EQ(list[idAllPanel::panelMenuLevel]->name(), "panelMenuLevel");
    EXPECT_EQ(list[idAllPanel::panelMenuSetting]->name(), "panelMenuSetting");
    EXPECT_EQ(shown(), idAllPanel::panelLobby);
}

// The cases run in order on one scene. The game is started again between the menu cases so that
// the playing flag has to drop from true, and not just stay false.
TEST_F(NavigationTest, EveryHandlerShowsOnePanelClicksOnceAndSetsThePlayingFlag) {
    struct Case {
        const char* name;
        std::function<void(eventAllBtnMenu&)> run;
        int panel;
        bool playing;
        const char* music; // nullptr: unchanged
    } cases[] = {
        {"start", [](eventAllBtnMenu& m) { m.eventBtnStartGame(); }, idAllPanel::panelGamePlay, true, "soundInGame"},
        {"daily", [](eventAllBtnMenu& m) { m.eventDaily(); }, idAllPanel::panelMenuDaily, false, nullptr},
        {"start again", [](eventAllBtnMenu& m) { m.eventBtnStartGame(); }, idAllPanel::panelGamePlay, true, "soundInGame"},
        {"setting", [](eventAllBtnMenu& m) { m.eventSetting(); }, idAllPanel::panelMenuSetting, false, nullptr},
        {"lobby", [](eventAllBtnMenu& m) { m.eventLobbly(); }, idAllPanel::panelLobby, false, "soundMenu"},
        {"start once more", [](eventAllBtnMenu& m) { m.eventBtnStartGame(); }, idAllPanel::panelGamePlay, true, "soundInGame"},
        {"level menu", [](eventAllBtnMenu& m) { m.eventMenuLevel(); }, idAllPanel::panelMenuLevel, false, "soundMenu"},
        {"lobby from menu", [](eventAllBtnMenu& m) { m.eventLobbly(); }, idAllPanel::panelLobby, false, "soundMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Play counts keep growing over the whole run, so each case compares with the count just
        // before it and expects exactly one more.
        const int clicks = sound().playCount();
        const std::string musicBefore = music().clip;
        c.run(menu());
        EXPECT_EQ(shown(), c.panel);
        EXPECT_EQ(panels().isPlayingGame, c.playing);
        EXPECT_EQ(sound().playCount(), clicks + 1);
        EXPECT_EQ(sound().clip, "Click");
        // A null entry means the clip must stay as it was: the calendar and the settings, both
        // opened here from the game, keep "soundInGame".
        EXPECT_EQ(music().clip, c.music ? std::string(c.music) : musicBefore);
    }
}

TEST_F(NavigationTest, LeavingForTheLevelMenuTakesTheLevelOffTheBoardButTheLobbyDoesNot) {
    loadLevels& loader = *loadLevels::instanceLoadlevel;
    menu().eventBtnStartGame();
    // Starting the game puts the level under posLevelNormal; the pointer is kept to see what each
    // way out does to that same object.
    pl::GameObject* level = loader.posLevelNormal->child(0);
    ASSERT_TRUE(level->activeSelf());
    menu().eventLobbly();
    EXPECT_TRUE(level->activeSelf()) << "the level stays on the board behind the lobby";
    EXPECT_FALSE(panels().isPlayingGame);
    menu().eventBtnStartGame();
    // The hand is switched on here by the test, so its disappearance below is a real change
    // whatever the level does with it.
    loader.handTutorial->SetActive(true);
    menu().eventMenuLevel();
    EXPECT_FALSE(level->activeSelf());
    EXPECT_FALSE(loader.handTutorial->activeSelf());
}

TEST_F(NavigationTest, ShopOpensOverTheShownPanelAndLeavesItAlone) {
    menu().eventBtnStartGame();
    // Ends on open, so the close button tapped after the loop has a shop to close.
    for (bool open : {true, false, true}) {
        SCOPED_TRACE(open);
        const int clicks = sound().playCount();
        menu().eventShop(open);
        EXPECT_EQ(menu().panelMenuShop->activeSelf(), open);
        // The shop has no part in shown(), so the gameplay panel must still be the only active
        // entry while the shop is up.
        EXPECT_EQ(shown(), idAllPanel::panelGamePlay);
        EXPECT_TRUE(panels().isPlayingGame);
        EXPECT_EQ(sound().playCount(), clicks + 1);
    }
    // Drawn over the menus and the result panels alike, and it takes the taps.
    auto* canvas = menu().panelMenuShop->getComponent<pl::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The shop lies under "Overlay" but has a canvas of its own, and the higher sorting order is
    // what puts it in front of that parent's panels.
    EXPECT_GT(canvas->sortingOrder, obj("Overlay")->getComponent<pl::Canvas>()->sortingOrder);
    tap("Overlay/panelMenuShop/btnClose");
    EXPECT_FALSE(menu().panelMenuShop->activeSelf());
}

// Three kinds of wrong index are tried: a negative one, the first past slot 5, and one far beyond.
// Each must hide the panels and clear the playing flag without reading outside the list. Slot 4 is
// inside the list, so it is shown like the others.
TEST_F(NavigationTest, AnIndexOutsideTheListHidesEveryPanel) {
    panels().showHideAllPanelMenu(idAllPanel::unused);
    EXPECT_EQ(shown(), 4) << "slot 4 is a real entry without a screen";
    for (int id : {-1, 6, 99}) {
        SCOPED_TRACE(id);
        panels().showHideAllPanelMenu(static_cast<idAllPanel::Id>(id));
        for (auto* p : panels().allPanelMenu) EXPECT_FALSE(p->activeSelf());
        EXPECT_FALSE(panels().isPlayingGame);
    }
}

// Taps go through the scene's buttons here, so this checks the wiring that the direct handler
// calls skip. Each panel is closed again before the next tap, because the lobby's buttons must be
// showing to be hit.
TEST_F(NavigationTest, LobbyButtonsReachTheirHandlers) {
    tap("Canvas/panelLobby/btnSetting");
    EXPECT_EQ(shown(), idAllPanel::panelMenuSetting);
    tap("Canvas/panelMenuSetting/btnBack");
    EXPECT_EQ(shown(), idAllPanel::panelLobby);
    tap("Canvas/panelLobby/btnDaily");
    EXPECT_EQ(shown(), idAllPanel::panelMenuDaily);
    tap("Canvas/panelMenuDaily/btnBack");
    tap("Canvas/panelLobby/btnShop");
    EXPECT_TRUE(menu().panelMenuShop->activeSelf());
    EXPECT_EQ(shown(), idAllPanel::panelLobby);
    tap("Overlay/panelMenuShop/btnClose");
    tap("Canvas/panelLobby/btnLevels");
    EXPECT_EQ(shown(), idAllPanel::panelMenuLevel);
    tap("Canvas/panelMenuLevel/btnBack");
    tap("Canvas/panelLobby/btnPlay");
    EXPECT_EQ(shown(), idAllPanel::panelGamePlay);
    // No level was saved for this player, so the index is 0 and the label reads one more.
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/levelPill/txtLevel"), "LEVEL 1");
}

} // namespace
