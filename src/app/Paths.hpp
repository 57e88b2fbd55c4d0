// Where the game keeps its save file and finds its assets.
#pragma once
#include <string>

namespace app {

// $XDG_DATA_HOME/pairline, else ~/.local/share/pairline; `override` wins when not empty.
std::string dataDirectory(const std::string& override);
// The assets folder: $PAIRLINE_ASSETS, the installed share folder beside the binary, or the
// source tree's assets when run from a build folder.
std::string assetsDirectory();

} // namespace app
