// Formatting of level content errors, one line each, for the start-up refusal and the
// content authors' check.
#include "content/LevelData.hpp"

namespace pl {

std::string LevelError::line() const {
    std::string out = file + ": ";
    if (level > 0) out += "level " + std::to_string(level) + ": ";
    out += field + ": " + rule;
    return out;
}

} // namespace pl
