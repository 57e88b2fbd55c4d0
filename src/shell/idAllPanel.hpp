// Indices of the menu panels in showAllPanelMenu::allPanelMenu. Slot 4 has no screen of its
// own: it is hidden at every switch.
#pragma once

struct idAllPanel {
    enum Id : int {
        panelLobby = 0,
        panelGamePlay = 1,
        panelMenuDaily = 2,
        panelMenuLevel = 3,
        unused = 4,
        panelMenuSetting = 5,
    };
};
