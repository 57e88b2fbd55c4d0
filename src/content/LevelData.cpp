// A special level's file however it is kept, and the formatting of level content errors, one
// line each, for the start-up refusal and the content authors' check.
#include "content/LevelData.hpp"

namespace pl {

nlohmann::json SpecialLevelData::document() const {
    if (packed.empty()) return doc;
    // No exceptions: the browser build cannot catch them.
    return nlohmann::json::from_msgpack(packed.begin(), packed.end(), true, false);
}

bool SpecialLevelData::operator==(const SpecialLevelData& other) const {
    if (type != other.type) return false;
    if (packed.empty() && other.packed.empty()) return doc == other.doc;
    return document() == other.document();
}

std::string LevelError::line() const {
    std::string out = file + ": ";
    if (level > 0) out += "level " + std::to_string(level) + ": ";
    out += field + ": " + rule;
    return out;
}

} // namespace pl
