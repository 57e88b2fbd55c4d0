// The special-level panel's restart control.
#include "panelSpecialLevel.hpp"

#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"

// Reloads the current level, then hides the special-level panel; each step is skipped when its
// instance pointer is null.
void panelSpecialLevel::reloadTest() {
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->reloadLevel();
    if (hideShowPanel* panels = hideShowPanel::instanceHideShowPanel) panels->showPanelLevelSpecial(false);
}
