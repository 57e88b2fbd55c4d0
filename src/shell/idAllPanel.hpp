// Indices of the menu panels in showAllPanelMenu::allPanelMenu. Index 4 has no name and is
// hidden at every switch.
#pragma once

struct idAllPanel {
    static inline const int panelLobby = 0;
    static inline const int panelGamePlay = 1;
    static inline const int panelMenuDaily = 2;
    static inline const int panelMenuLevel = 3;
    static inline const int panelMenuSetting = 5;
};
