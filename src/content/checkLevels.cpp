// The content authors' check: runs the level validator alone and reports in plain lines,
// so a broken level is caught before anybody plays it.
#include "content/checkLevels.hpp"

#include <ostream>
#include <vector>

#include "content/LevelValidator.hpp"

namespace pl {

int checkLevelsCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::vector<LevelError> errors;
    const LevelSet set = loadLevelSet(dir, errors);
    for (const LevelError& e : errors) err << e.line() << '\n';
    if (!errors.empty()) return 1;
    out << set.levels.size() << " levels OK\n";
    return 0;
}

} // namespace pl
