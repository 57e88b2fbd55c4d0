// The content authors' check: loads every content file without starting the game (wired to
// `pairline --check-content [DIR]`, also spelt `--check-levels`).
#pragma once
#include <iosfwd>
#include <string>

namespace content {

// Prints one line per broken rule to err, or what was checked to out. Returns 0 when the
// content is fine, 1 otherwise. dir is an assets folder; a levels folder (one holding
// index.json) stands for the assets folder around it.
int checkContentCommand(const std::string& dir, std::ostream& out, std::ostream& err);

} // namespace content
