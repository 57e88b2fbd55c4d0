// The content authors' check: validates a level directory without starting the game
// (wired to `pairline --check-levels [DIR]`).
#pragma once
#include <iosfwd>
#include <string>

namespace pl {

// Prints one line per broken rule to err, or "N levels OK" to out. Returns 0 when the
// levels are fine, 1 otherwise.
int checkLevelsCommand(const std::string& dir, std::ostream& out, std::ostream& err);

} // namespace pl
