// Replay mode lives with the level grid; the record reaches it through this header.
#pragma once
#include "levelselect/pageViewLevels.hpp"
