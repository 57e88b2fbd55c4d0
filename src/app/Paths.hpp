// Where the game keeps its save file and finds its assets.
#pragma once
#include <optional>
#include <string>

namespace app {

// $XDG_DATA_HOME/pairline, else ~/.local/share/pairline; `override` wins when not empty.
// Without either variable there is no per-user folder: nullopt rather than a guess at one
// (the current folder could be anywhere, even someone else's).
std::optional<std::string> dataDirectory(const std::string& override);
// The assets folder: $PAIRLINE_ASSETS, the installed share folder beside the binary, or the
// source tree's assets when run from a build folder.
std::string assetsDirectory();

} // namespace app
