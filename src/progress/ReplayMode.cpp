/*
 * Holds the replay state's storage; the program starts outside replay.
 */
#include "ReplayMode.hpp"

bool ReplayMode::isPlayFromPageView = false;
int ReplayMode::levelFromPageView = 0;
