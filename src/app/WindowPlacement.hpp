// Where the window was when the player last closed the game: its size, position and whether
// it was full screen, kept in $XDG_CONFIG_HOME/pairline/window.ini (else ~/.config/pairline/).
#pragma once
#include <string>

namespace app {

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0; // screen points of the windowed (not full-screen) frame
    bool hasPosition = false;
    bool fullscreen = false;

    // The file's path; "" when neither XDG_CONFIG_HOME nor HOME is set.
    static std::string defaultPath();
    // False (and the defaults kept) for a missing or unreadable file; unknown lines are ignored.
    static bool load(const std::string& path, WindowPlacement& out);
    bool save(const std::string& path) const;
};

} // namespace app
