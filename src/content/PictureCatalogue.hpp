// The picture catalogue (pictures.json beside the level index): every picture the levels may
// show, its plain name, its kinds and the named relations that say what belongs together.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelData.hpp"

namespace content {

inline constexpr const char* kCatalogueFile = "pictures.json";

struct PictureCatalogue {
    // picture key (pl::pictureKey) -> plain name
    std::map<std::string, std::string> names;
    // kind -> its pictures (keys); a picture may belong to several kinds
    std::map<std::string, std::set<std::string>> kinds;
    // unordered pairs of keys that belong together, each with its verb ("eats", ...)
    std::map<std::pair<std::string, std::string>, std::string> relations;
    // groups of keys a child could mix up at phone size (shadows, memory cards)
    std::vector<std::set<std::string>> lookAlike;

    bool has(const std::string& picture) const;
    // The verb that joins a and b in either order, or nothing.
    const std::string* relation(const std::string& a, const std::string& b) const;
    bool alike(const std::string& a, const std::string& b) const;
    std::set<std::string> kindsOf(const std::string& picture) const;
    // The plain name, or the picture itself when it is not listed.
    std::string name(const std::string& picture) const;
};

// Reads dir/pictures.json. Nothing, without an error, when the folder has no catalogue; nothing
// with errors when it is broken.
std::optional<PictureCatalogue> readPictureCatalogue(const std::string& dir, std::vector<pl::LevelError>& errors);

// True when the picture holds a code point of Unicode 14 or later, which phones a few years
// old draw as an empty box.
bool newerThanUnicode13(const std::string& picture);

} // namespace content
