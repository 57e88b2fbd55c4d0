// The desktop game loop: a window, real input and sound, until the player closes it.
#include "DesktopLoop.hpp"

#include <iostream>

namespace app {

int runDesktop(const GameSession::Config&) {
    std::cerr << "pairline: the desktop window is not available in this build; use --headless\n";
    return 1;
}

} // namespace app
