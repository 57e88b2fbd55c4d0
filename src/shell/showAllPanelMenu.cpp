// The one-panel screen switch.
#include "showAllPanelMenu.hpp"

#include "Audiomanager.hpp"
#include "idAllPanel.hpp"
#include "platform/scene/World.hpp"
#include "ClipNames.hpp"

// Switches the screen by walking the whole panel list and activating the one entry whose index was
// asked for. Null entries are skipped but keep their place, so the indices still match idAllPanel.
showAllPanelMenu* showAllPanelMenu::instanceShowAllPanelMenu = nullptr;

void showAllPanelMenu::Awake() {
    instanceShowAllPanelMenu = this;
    world().resetOnTeardown(instanceShowAllPanelMenu);
}

void showAllPanelMenu::showHideAllPanelMenu(idAllPanel::Id idPanel) {
    isPlayingGame = idPanel == idAllPanel::panelGamePlay;
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
    // In a list of six, panelMenuLevel turns entry 3 on and entries 0, 1, 2, 4 and 5 off.
    for (size_t i = 0; i < allPanelMenu.size(); ++i)
        if (allPanelMenu[i]) allPanelMenu[i]->SetActive(static_cast<int>(i) == idPanel);
}
