// The result-and-level panel switch.
#include "hideShowPanel.hpp"

#include "platform/scene/World.hpp"

// Other screens reach the three panels through one static pointer, filled in Start and registered
// in Awake for reset at world teardown; each switch does nothing when its panel is unset.
hideShowPanel* hideShowPanel::instanceHideShowPanel = nullptr;

void hideShowPanel::Awake() {
    world().resetOnTeardown(instanceHideShowPanel);
}

void hideShowPanel::Start() { instanceHideShowPanel = this; }

void hideShowPanel::showHidePanelWin(bool isShow) {
    if (panelWin) panelWin->SetActive(isShow);
}

void hideShowPanel::showHidePanelLose(bool isShow) {
    if (panelLose) panelLose->SetActive(isShow);
}

void hideShowPanel::showPanelLevelSpecial(bool isShow) {
    if (panelLevelSpecial) panelLevelSpecial->SetActive(isShow);
}
