// The menu button handlers.
#include "eventAllBtnMenu.hpp"

#include "Audiomanager.hpp"
#include "LevelPlay.hpp"
#include "idAllPanel.hpp"
#include "platform/scene/World.hpp"
#include "showAllPanelMenu.hpp"
#include "ClipNames.hpp"

// Each panel button passes an index to showAllPanelMenu, while the shop is switched on its own
// over the panel already shown. Where the music changes, the track is started first. Entering play
// and going to the level menu then call the level loader through LevelPlay::published, after the
// panel switch. Audio, panels and loader are each skipped while their pointer is null.
eventAllBtnMenu* eventAllBtnMenu::instanceEventAllBtnMenu = nullptr;

namespace {
void music(const char* name) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSoundBG(name);
}
void show(idAllPanel::Id id) {
    if (showAllPanelMenu::instanceShowAllPanelMenu) showAllPanelMenu::instanceShowAllPanelMenu->showHideAllPanelMenu(id);
}
} // namespace

void eventAllBtnMenu::Awake() {
    world().resetOnTeardown(instanceEventAllBtnMenu);
}

void eventAllBtnMenu::Start() {
    instanceEventAllBtnMenu = this;
    // The lambda holds this, so OnDestroy has to leave with the id kept here, or a later raise
    // would call a destroyed component.
    joinNoHint_ = LevelPlay::noHintToUse.join([this] { eventShop(true); });
}

void eventAllBtnMenu::OnDestroy() { LevelPlay::noHintToUse.leave(joinNoHint_); }

void eventAllBtnMenu::eventBtnStartGame() {
    music(clipName::soundInGame);
    show(idAllPanel::panelGamePlay);
    if (LevelPlay::published) LevelPlay::published->loadGameLevels();
}

void eventAllBtnMenu::eventMenuLevel() {
    music(clipName::soundMenu);
    show(idAllPanel::panelMenuLevel);
    if (LevelPlay::published) LevelPlay::published->outGamePlay();
}

void eventAllBtnMenu::eventLobbly() {
    music(clipName::soundMenu);
    show(idAllPanel::panelLobby);
}

void eventAllBtnMenu::eventDaily() { show(idAllPanel::panelMenuDaily); }

void eventAllBtnMenu::eventSetting() { show(idAllPanel::panelMenuSetting); }

// Plays the click itself because it bypasses showHideAllPanelMenu, which plays it for the other
// buttons.
void eventAllBtnMenu::eventShop(bool isOpen) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
    if (panelMenuShop) panelMenuShop->SetActive(isOpen);
}
