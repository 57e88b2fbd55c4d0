// The paged level grid. So far only its replay mode: a level picked in the grid is played
// without moving the player's progress.
#pragma once
#include "platform/Component.hpp"

class pageViewLevels : public pl::Component {
public:
    // Memory only: false and 0 at every launch.
    static bool isPlayFromPageView; // a level picked in the grid is being played
    static int levelFromPageView;   // 0-based index of the level being replayed

    static void resetReplay() {
        isPlayFromPageView = false;
        levelFromPageView = 0;
    }
};
