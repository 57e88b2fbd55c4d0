// The picture catalogue (pictures.json beside the level index): every picture the levels may
// show, its plain name, its kinds and the named relations that say what belongs together.
// Pictures and kinds are numbered as they are read, so the level rules compare numbers.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/LevelData.hpp"

namespace content {

inline constexpr const char* kCatalogueFile = "pictures.json";

struct PictureCatalogue {
    static constexpr int kNone = -1;

    // By picture id: its key (pl::pictureKey) and plain name.
    std::vector<std::string> keys, names;
    // key -> picture id, looked up by string_view without a copy
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> ids;
    // Kind names in alphabetical order; by picture id, the kinds it belongs to, ascending.
    std::vector<std::string> kindNames;
    std::vector<std::vector<int>> kindsOf;
    // Unordered pairs of picture ids that belong together (pairKey), each with its verb.
    std::unordered_map<std::uint64_t, std::string> relations;
    // By picture id: the groups a child could mix up at phone size it is in, ascending.
    std::vector<std::vector<int>> lookAlikeGroups;

    // The picture's id, the same with or without presentation selectors; kNone when unlisted.
    int id(std::string_view picture) const;
    bool has(const std::string& picture) const { return id(picture) != kNone; }
    // The verb that joins a and b in either order, or nothing.
    const std::string* relation(int a, int b) const;
    const std::string* relation(const std::string& a, const std::string& b) const;
    // Whether a board may ask for a and b: a relation other than "goes with", which only keeps
    // pictures apart that are too loosely joined to be asked for.
    bool asks(int a, int b) const;
    bool alike(int a, int b) const;
    bool hasKind(int picture, int kind) const;
    // The plain name, or the picture itself when it is not listed.
    std::string name(const std::string& picture) const;
    const std::string& name(int picture) const { return names[static_cast<size_t>(picture)]; }

    static std::uint64_t pairKey(int a, int b) {
        const auto lo = static_cast<std::uint32_t>(a < b ? a : b), hi = static_cast<std::uint32_t>(a < b ? b : a);
        return (std::uint64_t{lo} << 32) | hi;
    }
};

// Reads dir/pictures.json. Nothing, without an error, when the folder has no catalogue; nothing
// with errors when it is broken.
std::optional<PictureCatalogue> readPictureCatalogue(const std::string& dir, std::vector<pl::LevelError>& errors);

// True when the picture holds a code point of Unicode 14 or later, which phones a few years
// old draw as an empty box.
bool newerThanUnicode13(const std::string& picture);

} // namespace content
