// The desktop game loop: a window, real input and sound, until the player closes it.
#pragma once
#include "GameSession.hpp"

namespace app {

int runDesktop(const GameSession::Config& config);

} // namespace app
