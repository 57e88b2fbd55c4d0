// Reads the picture catalogue and answers what the level rules ask of it: is a picture known,
// do two pictures belong together, which kinds a picture has.
#include "content/PictureCatalogue.hpp"

#include "content/DataReader.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/LevelValidator.hpp"

namespace content {

namespace {
// Turns the catalogue's JSON into number-indexed tables and answers lookups on them.
// readPictureCatalogue numbers the pictures first, because kinds, relations, chains and look-alike
// groups all refer to them through those ids. It gathers problems as it goes and hands back a
// catalogue only if it added none. The lookups turn a picture into its id, then search a hash map
// or a short ascending list, so the reader must append kind and group numbers in rising order.
constexpr const char* kLooseVerb = "goes with";

namespace fs = std::filesystem;
using nlohmann::json;

// The words of s between white space (as a stream in the C locale reads them), without a
// stream: the catalogue holds hundreds of pairs.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    // Runs of space yield no empty words, and an empty string yields an empty list.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    for (size_t i = 0; i < s.size();) {
        if (space(s[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && !space(s[j])) ++j;
        out.emplace_back(s, i, j - i);
        i = j;
    }
    return out;
}

// Code points that came with Unicode 14 and 15 among the emoji the packaged font draws.
struct Range {
    // Both ends are inclusive, so a single code point is written twice.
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
        // Only a lead byte of the form 11110xxx starts a four-byte sequence. For F0 9F 9B 9C the
        // payload bits are 0, 1F, 1B and 1C, which join to 0x1F6DC, the start of the first range.
        if ((b0 & 0xF8) != 0xF0) continue;
        const char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                           (char32_t(s[i + 2] & 0x3F) << 6) | char32_t(s[i + 3] & 0x3F);
        for (const Range& r : kNewerEmoji)
            if (c >= r.first && c <= r.last) return true;
        // With the loop's own increment this steps over all four bytes.
        i += 3;
    }
    return false;
}

int PictureCatalogue::id(std::string_view picture) const {
    // EF B8 are the first two UTF-8 bytes of the variation selectors. Without them the view is
    // looked up as it stands, sparing a string copy; this relies on pictureKey leaving such a
    // picture unchanged.
    if (picture.find("\xEF\xB8") == std::string_view::npos) { // most pictures carry no selector
        auto it = ids.find(picture);
        return it == ids.end() ? kNone : it->second;
    }
    auto it = ids.find(pl::pictureKey(std::string(picture)));
    return it == ids.end() ? kNone : it->second;
}

const std::string* PictureCatalogue::relation(int a, int b) const {
    if (a == kNone || b == kNone) return nullptr;
    // pairKey puts the smaller id in the high half, so (5, 2) and (2, 5) both look up 2 << 32 | 5.
    // The result points into the map and lasts only as long as that entry.
    auto it = relations.find(pairKey(a, b));
    return it == relations.end() ? nullptr : &it->second;
}

bool PictureCatalogue::asks(int a, int b) const {
    const std::string* verb = relation(a, b);
    return verb && *verb != kLooseVerb;
}

const std::string* PictureCatalogue::relation(const std::string& a, const std::string& b) const {
    return relation(id(a), id(b));
}

namespace {
// Walks both lists in step, moving past the smaller number each time, so both must be ascending.
// With {0, 3} and {1, 3} it passes 0, then 1, and meets at 3.
bool shareOne(const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) return true;
        a[i] < b[j] ? ++i : ++j;
    }
    return false;
}
} // namespace

// A picture compared with itself is alike only if it belongs to some group.
bool PictureCatalogue::alike(int a, int b) const {
    if (a == kNone || b == kNone) return false;
    return shareOne(lookAlikeGroups[static_cast<size_t>(a)], lookAlikeGroups[static_cast<size_t>(b)]);
}

bool PictureCatalogue::hasKind(int picture, int kind) const {
    if (picture == kNone) return false;
    const auto& mine = kindsOf[static_cast<size_t>(picture)];
    return std::binary_search(mine.begin(), mine.end(), kind);
}

std::string PictureCatalogue::name(const std::string& picture) const {
    const int i = id(picture);
    return i == kNone ? picture : names[static_cast<size_t>(i)];
}

std::optional<PictureCatalogue> readPictureCatalogue(const std::string& dir, std::vector<pl::LevelError>& errors) {
    const fs::path path = fs::path(dir) / kCatalogueFile;
    // The caller's list may already hold errors from elsewhere, so success is judged by growth,
    // not by emptiness.
    const size_t before = errors.size();
    auto report = [&](const std::string& field, const std::string& rule) {
        errors.push_back({path.string(), 0, field, rule});
    };
    bool missing = false; // a level folder without a catalogue is fine
    auto parsed = readDataDocument(path.string(), errors, 0, &missing);
    if (!parsed) return std::nullopt;
    const json doc = std::move(*parsed);
    PictureCatalogue cat;
    // Reading through the const document's operator[] requires the key to exist, hence contains()
    // first. Without pictures nothing else could be checked, so this stops at once.
    if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object()) {
        report("pictures", "must be an object of picture: plain name");
        return std::nullopt;
    }
    for (const auto& [picture, name] : doc["pictures"].items()) {
        const std::string field = "pictures." + picture;
        if (auto problem = pl::pictureProblem(picture)) report(field, *problem);
        else if (newerThanUnicode13(picture)) report(field, "picture is newer than Unicode 13, so older phones cannot show it");
        else if (!name.is_string() || name.get<std::string>().empty()) report(field, "needs its plain name");
        else {
            // The new id is the number of keys so far, which keeps ids dense and in step with keys
            // and names. Two spellings with the same key share one id.
            auto [it, fresh] = cat.ids.try_emplace(pl::pictureKey(picture), static_cast<int>(cat.keys.size()));
            if (fresh) {
                cat.keys.push_back(it->first);
                cat.names.push_back(name.get<std::string>());
            } else {
                cat.names[static_cast<size_t>(it->second)] = name.get<std::string>(); // the last spelling wins
            }
        }
    }
    // The sections are all required, and nothing else may stand beside them.
    struct Section {
        const char* key;
        bool object; // else a list
        const char* rule;
    };
    static constexpr Section kSections[] = {
        {"kinds", true, "must be an object of kind: list of pictures"},
        {"relations", true, "must be an object of relation: list of \"A B\" pairs"},
        {"chains", false, "must be a list of \"A B C\" chains"},
        {"lookAlike", false, "must be a list of lists of pictures"},
    };
    for (const Section& section : kSections) {
        const auto it = doc.find(section.key);
        if (it == doc.end()) report(section.key, "required field is missing");
        else if (section.object ? !it->is_object() : !it->is_array()) report(section.key, section.rule);
    }
    for (const auto& [key, value] : doc.items()) {
        // The lambda's init-capture is there because C++17 does not let a lambda capture a
        // structured binding directly.
        const bool known = key == "note" || key == "pictures" ||
                           std::any_of(std::begin(kSections), std::end(kSections),
                                       [&key = key](const Section& section) { return key == section.key; });
        if (!known) report(key, "unknown field");
    }
    // Sized once all ids are given out, so each id is a valid index into both tables, even for a
    // picture with no kind or group.
    cat.kindsOf.resize(cat.keys.size());
    cat.lookAlikeGroups.resize(cat.keys.size());
    // Every picture named below must be one of the catalogue's own.
    auto known = [&](const std::string& picture, const std::string& field) {
        if (cat.has(picture)) return true;
        report(field, picture + " is not in the catalogue's pictures");
        return false;
    };
    if (doc.contains("kinds") && doc["kinds"].is_object()) {
        // The document's objects iterate in key order, so kinds are numbered alphabetically.
        for (const auto& [kind, members] : doc["kinds"].items()) {
            if (!members.is_array()) { report("kinds." + kind, "must be a list of pictures"); continue; }
            // The kind's number is provisional: if no member is accepted, its name is not stored
            // and the next kind takes the same number.
            const int k = static_cast<int>(cat.kindNames.size());
            bool any = false;
            for (const auto& p : members) {
                if (!p.is_string() || !known(p.get<std::string>(), "kinds." + kind)) continue;
                auto& mine = cat.kindsOf[static_cast<size_t>(cat.id(p.get<std::string>()))];
                // Kind numbers only rise, so comparing with the last entry is enough to drop a
                // repeated picture, and the list stays ascending for hasKind's binary search.
                if (mine.empty() || mine.back() != k) mine.push_back(k);
                any = true;
            }
            if (any) cat.kindNames.push_back(kind);
        }
    }
    if (doc.contains("relations") && doc["relations"].is_object()) {
        for (const auto& [verb, pairs] : doc["relations"].items()) {
            if (!pairs.is_array()) { report("relations." + verb, "must be a list of \"A B\" pairs"); continue; }
            for (size_t i = 0; i < pairs.size(); ++i) {
                const std::string field = "relations." + verb + "[" + std::to_string(i) + "]";
                // An entry that is not a string becomes an empty list and so fails the count check
                // below.
                const auto w = pairs[i].is_string() ? words(pairs[i].get<std::string>()) : std::vector<std::string>{};
                if (w.size() != 2 || w[0] == w[1]) { report(field, "must be two different pictures \"A B\""); continue; }
                if (!known(w[0], field) || !known(w[1], field)) continue;
                // A pair also listed under a real verb is asked for by that verb.
                auto [it, fresh] = cat.relations.emplace(PictureCatalogue::pairKey(cat.id(w[0]), cat.id(w[1])), verb);
                // Verbs arrive in key order and the first one stays, unless it is the loose one. A
                // pair under "eats" and "goes with" keeps "eats"; one under "goes with" and "lives
                // in" ends as "lives in".
                if (!fresh && it->second == kLooseVerb) it->second = verb;
            }
        }
    }
    if (doc.contains("chains") && doc["chains"].is_array()) {
        for (size_t i = 0; i < doc["chains"].size(); ++i) {
            const std::string field = "chains[" + std::to_string(i) + "]";
            const auto& c = doc["chains"][i];
            const auto w = c.is_string() ? words(c.get<std::string>()) : std::vector<std::string>{};
            if (w.size() != 3) { report(field, "must be three pictures \"A B C\""); continue; }
            // Needs the relations read above. Chains are checked but not stored, and A and C need
            // no relation of their own. An unlisted picture has no id, so its link fails here too.
            if (!cat.asks(cat.id(w[0]), cat.id(w[1])) || !cat.asks(cat.id(w[1]), cat.id(w[2])))
                report(field, "each link of a chain must be a relation other than \"goes with\"");
        }
    }
    if (doc.contains("lookAlike") && doc["lookAlike"].is_array()) {
        for (size_t i = 0; i < doc["lookAlike"].size(); ++i) {
            // The group number is the list's position, so a rejected list leaves a gap, which does
            // no harm because groups are only compared for equality and order.
            const int group = static_cast<int>(i);
            if (!doc["lookAlike"][i].is_array()) {
                report("lookAlike[" + std::to_string(i) + "]", "must be a list of pictures");
                continue;
            }
            for (const auto& p : doc["lookAlike"][i]) {
                if (!p.is_string() || !known(p.get<std::string>(), "lookAlike[" + std::to_string(i) + "]")) continue;
                auto& mine = cat.lookAlikeGroups[static_cast<size_t>(cat.id(p.get<std::string>()))];
                if (mine.empty() || mine.back() != group) mine.push_back(group);
            }
        }
    }
    // One new error anywhere discards the whole catalogue, so callers never get a partly filled
    // one.
    if (errors.size() != before) return std::nullopt;
    return cat;
}

} // namespace content
