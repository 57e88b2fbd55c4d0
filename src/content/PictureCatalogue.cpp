// Reads the picture catalogue and answers what the level rules ask of it: is a picture known,
// do two pictures belong together, which kinds a picture has.
#include "content/PictureCatalogue.hpp"

#include "content/DataReader.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/LevelValidator.hpp"

namespace content {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::pair<std::string, std::string> ordered(const std::string& a, const std::string& b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Code points that came with Unicode 14 and 15 among the emoji the packaged font draws.
struct Range {
    char32_t first, last;
};
constexpr Range kNewerEmoji[] = {
    {0x1F6DC, 0x1F6DF}, {0x1F7F0, 0x1F7F0}, {0x1F979, 0x1F979}, {0x1F9CC, 0x1F9CC},
    {0x1FA75, 0x1FA77}, {0x1FA7B, 0x1FA7C}, {0x1FA87, 0x1FA88}, {0x1FAA9, 0x1FAAF},
    {0x1FAB7, 0x1FABD}, {0x1FABF, 0x1FABF}, {0x1FAC3, 0x1FAC5}, {0x1FACE, 0x1FACF},
    {0x1FAD7, 0x1FADB}, {0x1FAE0, 0x1FAE8}, {0x1FAF0, 0x1FAF8},
};

} // namespace

bool newerThanUnicode13(const std::string& s) {
    // Only four-byte sequences (U+10000 and up) can be among the newer emoji.
    for (size_t i = 0; i + 3 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if ((b0 & 0xF8) != 0xF0) continue;
        const char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                           (char32_t(s[i + 2] & 0x3F) << 6) | char32_t(s[i + 3] & 0x3F);
        for (const Range& r : kNewerEmoji)
            if (c >= r.first && c <= r.last) return true;
        i += 3;
    }
    return false;
}

bool PictureCatalogue::has(const std::string& picture) const { return names.count(pl::pictureKey(picture)) > 0; }

const std::string* PictureCatalogue::relation(const std::string& a, const std::string& b) const {
    auto it = relations.find(ordered(pl::pictureKey(a), pl::pictureKey(b)));
    return it == relations.end() ? nullptr : &it->second;
}

bool PictureCatalogue::alike(const std::string& a, const std::string& b) const {
    const std::string ka = pl::pictureKey(a), kb = pl::pictureKey(b);
    return std::any_of(lookAlike.begin(), lookAlike.end(),
                       [&](const std::set<std::string>& g) { return g.count(ka) && g.count(kb); });
}

std::set<std::string> PictureCatalogue::kindsOf(const std::string& picture) const {
    std::set<std::string> out;
    const std::string k = pl::pictureKey(picture);
    for (const auto& [kind, members] : kinds)
        if (members.count(k)) out.insert(kind);
    return out;
}

std::string PictureCatalogue::name(const std::string& picture) const {
    auto it = names.find(pl::pictureKey(picture));
    return it == names.end() ? picture : it->second;
}

std::optional<PictureCatalogue> readPictureCatalogue(const std::string& dir, std::vector<pl::LevelError>& errors) {
    const fs::path path = fs::path(dir) / kCatalogueFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    const size_t before = errors.size();
    auto report = [&](const std::string& field, const std::string& rule) {
        errors.push_back({path.string(), 0, field, rule});
    };
    auto parsed = readDataDocument(path.string(), errors);
    if (!parsed) return std::nullopt;
    const json doc = std::move(*parsed);
    PictureCatalogue cat;
    if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object()) {
        report("pictures", "must be an object of picture: plain name");
        return std::nullopt;
    }
    for (const auto& [picture, name] : doc["pictures"].items()) {
        const std::string field = "pictures." + picture;
        if (auto problem = pl::pictureProblem(picture)) report(field, *problem);
        else if (newerThanUnicode13(picture)) report(field, "picture is newer than Unicode 13, so older phones cannot show it");
        else if (!name.is_string() || name.get<std::string>().empty()) report(field, "needs its plain name");
        else cat.names[pl::pictureKey(picture)] = name.get<std::string>();
    }
    // Every picture named below must be one of the catalogue's own.
    auto known = [&](const std::string& picture, const std::string& field) {
        if (cat.names.count(pl::pictureKey(picture))) return true;
        report(field, picture + " is not in the catalogue's pictures");
        return false;
    };
    if (doc.contains("kinds") && doc["kinds"].is_object()) {
        for (const auto& [kind, members] : doc["kinds"].items()) {
            if (!members.is_array()) { report("kinds." + kind, "must be a list of pictures"); continue; }
            for (const auto& p : members)
                if (p.is_string() && known(p.get<std::string>(), "kinds." + kind))
                    cat.kinds[kind].insert(pl::pictureKey(p.get<std::string>()));
        }
    }
    if (doc.contains("relations") && doc["relations"].is_object()) {
        for (const auto& [verb, pairs] : doc["relations"].items()) {
            if (!pairs.is_array()) { report("relations." + verb, "must be a list of \"A B\" pairs"); continue; }
            for (size_t i = 0; i < pairs.size(); ++i) {
                const std::string field = "relations." + verb + "[" + std::to_string(i) + "]";
                const auto w = pairs[i].is_string() ? words(pairs[i].get<std::string>()) : std::vector<std::string>{};
                if (w.size() != 2 || w[0] == w[1]) { report(field, "must be two different pictures \"A B\""); continue; }
                if (known(w[0], field) && known(w[1], field))
                    cat.relations.emplace(ordered(pl::pictureKey(w[0]), pl::pictureKey(w[1])), verb);
            }
        }
    }
    if (doc.contains("chains") && doc["chains"].is_array()) {
        for (size_t i = 0; i < doc["chains"].size(); ++i) {
            const std::string field = "chains[" + std::to_string(i) + "]";
            const auto& c = doc["chains"][i];
            const auto w = c.is_string() ? words(c.get<std::string>()) : std::vector<std::string>{};
            if (w.size() != 3) { report(field, "must be three pictures \"A B C\""); continue; }
            if (!cat.relation(w[0], w[1]) || !cat.relation(w[1], w[2]))
                report(field, "each link of a chain must be a relation");
        }
    }
    if (doc.contains("lookAlike") && doc["lookAlike"].is_array()) {
        for (size_t i = 0; i < doc["lookAlike"].size(); ++i) {
            std::set<std::string> group;
            for (const auto& p : doc["lookAlike"][i])
                if (p.is_string() && known(p.get<std::string>(), "lookAlike[" + std::to_string(i) + "]"))
                    group.insert(pl::pictureKey(p.get<std::string>()));
            cat.lookAlike.push_back(std::move(group));
        }
    }
    if (errors.size() != before) return std::nullopt;
    return cat;
}

} // namespace content
