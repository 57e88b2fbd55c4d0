// Checks the levels against the picture catalogue, so that what belongs together is decided
// once, in the catalogue, and no level can be read two ways.
#include "content/CatalogueRules.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "content/LevelValidator.hpp"

namespace content {

namespace {

using nlohmann::json;

struct Check {
    const PictureCatalogue& cat;
    std::vector<pl::LevelError>& errors;
    std::string file;
    int level;

    void operator()(const std::string& field, const std::string& rule) const {
        errors.push_back({file, level, field, rule});
    }
    // Every shown picture is one of the catalogue's, and old enough for phones.
    // field is the field's path, or a function that spells it (called on error only).
    template <class Field>
    bool known(const std::string& picture, const Field& field) const {
        const auto spelled = [&]() -> std::string {
            if constexpr (std::is_invocable_v<const Field&>) return field();
            else return field;
        };
        if (newerThanUnicode13(picture)) {
            (*this)(spelled(), picture + " is newer than Unicode 13, so older phones cannot show it");
            return false;
        }
        if (!cat.has(picture)) {
            (*this)(spelled(), picture + " is not in the picture catalogue");
            return false;
        }
        return true;
    }
    std::string pair(const std::string& a, const std::string& b) const { return cat.name(a) + " and " + cat.name(b); }
};

std::string itemField(size_t c, size_t k) {
    return "columns[" + std::to_string(c) + "].items[" + std::to_string(k) + "].picture";
}

// The pictures of a column by couple id.
std::map<int, std::string> byId(const pl::NormalColumnData& column) {
    std::map<int, std::string> out;
    for (const auto& item : column.items) out[item.idCouple] = item.picture;
    return out;
}

void checkNormal(const Check& check, const pl::NormalLevelData& level) {
    bool allKnown = true;
    for (size_t c = 0; c < level.columns.size(); ++c)
        for (size_t k = 0; k < level.columns[c].items.size(); ++k)
            allKnown &= check.known(level.columns[c].items[k].picture, [c, k] { return itemField(c, k); });
    if (!allKnown) return;
    for (size_t c = 0; c + 1 < level.columns.size(); ++c) {
        const auto& left = level.columns[c].items;
        const auto right = byId(level.columns[c + 1]);
        const auto leftById = byId(level.columns[c]);
        for (size_t k = 0; k < left.size(); ++k) {
            const std::string& a = left[k].picture;
            const std::string& partner = right.at(left[k].idCouple);
            if (!check.cat.relation(a, partner))
                check(itemField(c, k), check.pair(a, partner) + " are no pair of the picture catalogue");
            // A second fitting picture next door leaves the player two right answers.
            for (const auto& [id, b] : right) {
                if (id == left[k].idCouple || !check.cat.relation(a, b)) continue;
                check(itemField(c, k), check.cat.name(a) + " also fits " + check.cat.name(b) + " of column " +
                                           std::to_string(c + 2) + ", the partner of " +
                                           check.cat.name(leftById.at(id)));
            }
        }
    }
}

// Shared kinds of a group of pictures: what the group is about.
std::set<std::string> sharedKinds(const PictureCatalogue& cat, const std::vector<std::string>& pictures) {
    std::set<std::string> shared;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto k = cat.kindsOf(pictures[i]);
        if (i == 0) { shared = k; continue; }
        std::set<std::string> both;
        std::set_intersection(shared.begin(), shared.end(), k.begin(), k.end(), std::inserter(both, both.end()));
        shared = std::move(both);
    }
    return shared;
}

std::vector<std::string> strings(const json& doc, const char* key) {
    std::vector<std::string> out;
    if (doc.contains(key) && doc[key].is_array())
        for (const auto& v : doc[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
std::vector<int> ints(const json& doc, const char* key) {
    std::vector<int> out;
    if (doc.contains(key) && doc[key].is_array())
        for (const auto& v : doc[key])
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// Rows of a sorting level or groups of a question level: pictures by id, each group about
// a kind that no picture of another group also has. `field` names the pictures' list.
void checkGroups(const Check& check, const std::vector<std::string>& pictures, const std::vector<int>& ids,
                 const std::string& field, const char* what) {
    std::map<int, std::vector<std::string>> groups;
    for (size_t i = 0; i < pictures.size() && i < ids.size(); ++i) groups[ids[i]].push_back(pictures[i]);
    std::map<int, std::set<std::string>> about;
    for (const auto& [id, members] : groups) {
        about[id] = sharedKinds(check.cat, members);
        if (about[id].empty())
            check(field, std::string(what) + " " + std::to_string(id) + "'s pictures share no kind of the catalogue");
    }
    for (size_t i = 0; i < pictures.size() && i < ids.size(); ++i) {
        const auto mine = check.cat.kindsOf(pictures[i]);
        for (const auto& [id, kinds] : about) {
            if (id == ids[i]) continue;
            for (const std::string& k : kinds)
                if (mine.count(k)) {
                    check(field + "[" + std::to_string(i) + "]", check.cat.name(pictures[i]) + " fits " + what + " " +
                                                                     std::to_string(id) + " (" + k +
                                                                     ") as well as its own");
                    break;
                }
        }
    }
}

void checkAllDistinct(const Check& check, const std::vector<std::string>& pictures, const std::string& field,
                      const char* why) {
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (check.cat.alike(pictures[i], pictures[j]))
                check(field + "[" + std::to_string(i) + "]", check.pair(pictures[j], pictures[i]) + why);
}

void checkSpecial(const Check& check, const pl::SpecialLevelData& level) {
    const json& d = level.doc;
    bool allKnown = true;
    auto knownAll = [&](const char* key) {
        const auto list = strings(d, key);
        for (size_t i = 0; i < list.size(); ++i)
            allKnown &= check.known(list[i], [key, i] { return std::string(key) + "[" + std::to_string(i) + "]"; });
        return list;
    };
    switch (level.type) {
    case 1: {
        const auto pictures = knownAll("iconItemSpecial");
        if (allKnown) checkGroups(check, pictures, ints(d, "idItemSpecial"), "iconItemSpecial", "row");
        break;
    }
    case 2: {
        const auto pictures = knownAll("sprIconItem");
        if (allKnown) checkGroups(check, pictures, ints(d, "idItem"), "sprIconItem", "question");
        break;
    }
    case 3:
    case 4: {
        const auto answers = knownAll("sprIcon");
        const auto slots = knownAll("slotPictures");
        if (!allKnown) break;
        if (slots.empty()) {
            checkAllDistinct(check, answers, "sprIcon", " cast shadows too alike to tell apart");
            break;
        }
        // A slot picture shows the partner of the answer whose id it takes.
        const auto ids = ints(d, "IdItem"), slotIds = ints(d, "idSlot");
        for (size_t s = 0; s < slots.size() && s < slotIds.size(); ++s)
            for (size_t a = 0; a < answers.size() && a < ids.size(); ++a) {
                const bool mine = ids[a] == slotIds[s];
                const bool fits = check.cat.relation(answers[a], slots[s]) != nullptr;
                if (mine && !fits)
                    check("slotPictures[" + std::to_string(s) + "]",
                          check.pair(answers[a], slots[s]) + " are no pair of the picture catalogue");
                else if (!mine && fits)
                    check("slotPictures[" + std::to_string(s) + "]",
                          check.cat.name(slots[s]) + " also fits " + check.cat.name(answers[a]) + ", not only its own");
            }
        break;
    }
    case 5: {
        const auto pairs = knownAll("pairs");
        if (allKnown) checkAllDistinct(check, pairs, "pairs", " look too alike on small cards");
        break;
    }
    case 6: {
        const auto hidden = knownAll("hidden");
        const size_t clues = d.contains("clues") && d["clues"].is_array() ? d["clues"].size() : 0;
        for (size_t i = clues; i < hidden.size(); ++i)
            check("hidden[" + std::to_string(i) + "]", check.cat.name(hidden[i]) +
                                                           " hides without a clue, so finding it is luck");
        knownAll("covers");
        knownAll("decoyCovers");
        if (d.contains("cover") && d["cover"].is_string()) check.known(d["cover"].get<std::string>(), "cover");
        if (d.contains("scene") && d["scene"].is_array())
            for (size_t i = 0; i < d["scene"].size(); ++i)
                if (d["scene"][i].contains("picture") && d["scene"][i]["picture"].is_string())
                    check.known(d["scene"][i]["picture"].get<std::string>(),
                                "scene[" + std::to_string(i) + "].picture");
        break;
    }
    default: break;
    }
}

// A key naming a pair (two columns) or a chain (three), and the picture set of a level.
std::string repeatKey(const std::vector<std::string>& row) {
    if (row.size() == 2) {
        std::string a = pl::pictureKey(row[0]), b = pl::pictureKey(row[1]);
        return a < b ? a + " " + b : b + " " + a;
    }
    std::string out;
    for (const auto& p : row) out += pl::pictureKey(p) + " ";
    return out;
}

} // namespace

void checkCatalogueRules(const std::string& dir, const pl::LevelSet& set, const PictureCatalogue& catalogue,
                         std::vector<pl::LevelError>& errors) {
    std::map<std::string, int> lastUse;              // pair or chain -> level number
    std::map<std::set<std::string>, int> pictureSets; // a level's pictures -> level number
    for (size_t i = 0; i < set.levels.size(); ++i) {
        const pl::LevelEntry& entry = set.levels[i];
        const int number = static_cast<int>(i) + 1;
        const Check check{catalogue, errors, (std::filesystem::path(dir) / entry.file).string(), number};
        if (entry.kind == pl::LevelKind::Special) {
            checkSpecial(check, entry.special);
            continue;
        }
        const pl::NormalLevelData& level = entry.normal;
        checkNormal(check, level);
        std::set<std::string> shown;
        for (const auto& column : level.columns)
            for (const auto& item : column.items) shown.insert(pl::pictureKey(item.picture));
        if (auto [it, fresh] = pictureSets.emplace(shown, number); !fresh)
            check("columns", "shows the same pictures as level " + std::to_string(it->second));
        std::vector<std::map<int, std::string>> columns;
        for (const auto& column : level.columns) columns.push_back(byId(column));
        for (size_t k = 0; k < level.columns[0].items.size(); ++k) {
            const int id = level.columns[0].items[k].idCouple;
            std::vector<std::string> row;
            for (const auto& column : columns) row.push_back(column.at(id));
            const std::string key = repeatKey(row);
            auto it = lastUse.find(key);
            if (it != lastUse.end() && number - it->second <= kRepeatWindow) {
                std::string names;
                for (const std::string& picture : row) names += (names.empty() ? "" : "-") + catalogue.name(picture);
                check(itemField(0, k), std::string(row.size() == 2 ? "the pair " : "the chain ") + names +
                                           " was on level " + std::to_string(it->second) + ", fewer than " +
                                           std::to_string(kRepeatWindow) + " levels ago");
            }
            lastUse[key] = number;
        }
    }
}

} // namespace content
