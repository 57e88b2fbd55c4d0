// Replay mode of the level grid.
#include "pageViewLevels.hpp"

bool pageViewLevels::isPlayFromPageView = false;
int pageViewLevels::levelFromPageView = 0;
