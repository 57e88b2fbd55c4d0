// Replay mode: a level picked in the level menu is being played again. It belongs to the level
// menu (pageViewLevels names it); the record keeps it, because a replay pays nothing.
#pragma once

struct ReplayMode {
    static bool isPlayFromPageView; // a level picked in the grid is being played
    static int levelFromPageView;   // 0-based index of the level being replayed

    static void reset() {
        isPlayFromPageView = false;
        levelFromPageView = 0;
    }
};
