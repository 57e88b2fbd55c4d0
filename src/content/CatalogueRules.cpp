// Checks the levels against the picture catalogue, so that what belongs together is decided
// once, in the catalogue, and no level can be read two ways.
#include "content/CatalogueRules.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/LevelValidator.hpp"

namespace content {

namespace {

using nlohmann::json;

// Goes through the levels in play order and appends an error for every picture rule a level
// breaks. Each level gets its own Check, which ties the catalogue and the error list to that
// level, so the functions below only name a field and a rule. Special levels end in checkSpecial.
// Normal levels first have their pictures turned into catalogue ids; the couples are checked only
// when every id is known, while the search for repeats runs either way. That search relies on maps
// kept across the whole loop, so the levels must come in order.
struct Check {
    const PictureCatalogue& cat;
    std::vector<pl::LevelError>& errors;
    const std::string& dir;
    const std::string& name; // the level's file inside dir, joined only for an error
    int level;

    void operator()(const std::string& field, const std::string& rule) const {
        errors.push_back({(std::filesystem::path(dir) / name).string(), level, field, rule});
    }
    // Every shown picture is one of the catalogue's, and old enough for phones.
    // field is the field's path, or a function that spells it (called on error only).
    // Answers the picture's id, or kNone after reporting it.
    template <class Field>
    int known(const std::string& picture, const Field& field) const {
        // Spells the field's path only once something is wrong, so a level without errors builds
        // none of these strings. The choice has to be made at compile time: a lambda cannot be
        // returned as a string, and a plain string cannot be called.
        const auto spelled = [&]() -> std::string {
            if constexpr (std::is_invocable_v<const Field&>) return field();
            else return field;
        };
        // The catalogue holds no picture newer than Unicode 13, so a listed one is fine.
        const int id = cat.id(picture);
        if (id != PictureCatalogue::kNone) return id;
        // The age test only picks the wording. Both branches end in kNone, so callers need not
        // tell the two cases apart.
        if (newerThanUnicode13(picture))
            (*this)(spelled(), picture + " is newer than Unicode 13, so older phones cannot show it");
        else
            (*this)(spelled(), picture + " is not in the picture catalogue");
        return PictureCatalogue::kNone;
    }
    std::string pair(int a, int b) const { return cat.name(a) + " and " + cat.name(b); }
};

// Both numbers count from 0, as in the level's JSON: c = 1 and k = 2 give
// "columns[1].items[2].picture". The column named inside checkNormal's message counts from 1
// instead.
std::string itemField(size_t c, size_t k) {
    return "columns[" + std::to_string(c) + "].items[" + std::to_string(k) + "].picture";
}

// The catalogue ids of a column's pictures by couple id, in couple id order.
using ById = std::vector<std::pair<int, int>>;

// pictures[k] must be the id of column.items[k], so the two lists share their order and pictures
// is no longer than items. The sort is what lets partnerOf use a binary search.
ById byId(const std::vector<int>& pictures, const pl::NormalColumnData& column) {
    ById out;
    out.reserve(pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) out.emplace_back(column.items[k].idCouple, pictures[k]);
    std::sort(out.begin(), out.end());
    return out;
}

int partnerOf(const ById& column, int idCouple) {
    // The search lands on the first entry not below the couple asked for, which may belong to a
    // later couple, hence the test of first. With {(1, 40), (3, 12)} and couple 2 it lands on (3,
    // 12), so the answer is kNone.
    auto it = std::lower_bound(column.begin(), column.end(), std::pair{idCouple, PictureCatalogue::kNone});
    return it != column.end() && it->first == idCouple ? it->second : PictureCatalogue::kNone;
}

// The catalogue ids of every picture by column and item (kNone for the unknown ones, reported).
std::vector<std::vector<int>> knownPictures(const Check& check, const pl::NormalLevelData& level, bool& allKnown) {
    // Has the same shape as the level: ids[c][k] belongs to columns[c].items[k]. An unknown
    // picture still takes its place as kNone, or the later ids would slide onto the wrong items.
    std::vector<std::vector<int>> ids(level.columns.size());
    allKnown = true;
    for (size_t c = 0; c < level.columns.size(); ++c) {
        ids[c].reserve(level.columns[c].items.size());
        for (size_t k = 0; k < level.columns[c].items.size(); ++k) {
            ids[c].push_back(check.known(level.columns[c].items[k].picture, [c, k] { return itemField(c, k); }));
            // Collects the result instead of stopping at the first unknown picture, so one run
            // reports them all.
            allKnown &= ids[c].back() != PictureCatalogue::kNone;
        }
    }
    return ids;
}

const std::string& pictureOf(const pl::NormalColumnData& column, int idCouple) {
    // The function returns a reference, so the answer for a couple that is not in the column must
    // outlive the call.
    static const std::string kNoPicture;
    for (const auto& item : column.items)
        if (item.idCouple == idCouple) return item.picture;
    return kNoPicture;
}

// Needs ids without any kNone, and columns built from those same ids. Only neighbouring columns
// are compared, so in a chain of three the first and the last picture may be related without an
// error.
void checkNormal(const Check& check, const pl::NormalLevelData& level, const std::vector<std::vector<int>>& ids,
                 const std::vector<ById>& columns) {
    const PictureCatalogue& cat = check.cat;
    // Written as c + 1 < size because size() - 1 would wrap round to a huge number for a level
    // without columns.
    for (size_t c = 0; c + 1 < level.columns.size(); ++c) {
        const auto& left = level.columns[c].items;
        const ById& right = columns[c + 1];
        for (size_t k = 0; k < left.size(); ++k) {
            const int a = ids[c][k];
            const int partner = partnerOf(right, left[k].idCouple);
            // asks is stricter than relation. A couple that asks accepts is fine; one that has a
            // relation but fails asks is called too loose; one without a relation is no pair at
            // all.
            if (!cat.asks(a, partner))
                check(itemField(c, k), check.pair(a, partner) + (cat.relation(a, partner)
                                                                     ? " only go with each other: too loose to ask for"
                                                                     : " are no pair of the picture catalogue"));
            // A second fitting picture next door leaves the player two right answers.
            for (const auto& [id, b] : right) {
                // Any relation counts here, even one too loose for asks, since a loose link is
                // enough to make a wrong answer look right. The item's own partner is skipped by
                // couple id.
                if (id == left[k].idCouple || !cat.relation(a, b)) continue;
                // c counts from 0 and the right column is c + 1, so c + 2 is its number counted
                // from 1. Looking id up in the left column finds the picture that b really belongs
                // to.
                check(itemField(c, k), cat.name(a) + " also fits " + cat.name(b) + " of column " +
                                           std::to_string(c + 2) + ", the partner of " +
                                           cat.name(partnerOf(columns[c], id)));
            }
        }
    }
}

// Shared kinds of a group of pictures: what the group is about.
std::vector<int> sharedKinds(const PictureCatalogue& cat, const std::vector<int>& pictures) {
    // Narrows the kinds down picture by picture: {2, 5, 9} and then {5, 9, 11} leave {5, 9}. An
    // empty group gives an empty list. The ids index kindsOf directly, so kNone must never get
    // here.
    std::vector<int> shared;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& k = cat.kindsOf[static_cast<size_t>(pictures[i])];
        // The first picture seeds the list; intersecting its kinds with the empty start would
        // leave nothing for every group.
        if (i == 0) { shared = k; continue; }
        std::vector<int> both;
        // set_intersection needs both inputs sorted, so each list in kindsOf must be in ascending
        // order. The result goes to a separate vector because the output may not overlap the
        // inputs.
        std::set_intersection(shared.begin(), shared.end(), k.begin(), k.end(), std::back_inserter(both));
        shared = std::move(both);
    }
    return shared;
}

// A missing key or a value that is no array gives an empty list, and entries that are not strings
// are passed over, so reading a level's document this way reports nothing itself.
std::vector<std::string> strings(const json& doc, const char* key) {
    std::vector<std::string> out;
    if (doc.contains(key) && doc[key].is_array())
        for (const auto& v : doc[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
// Same as strings, for whole numbers. A number written as 2.0 is a float to the JSON library and
// is passed over too.
std::vector<int> ints(const json& doc, const char* key) {
    std::vector<int> out;
    if (doc.contains(key) && doc[key].is_array())
        for (const auto& v : doc[key])
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// Rows of a sorting level or groups of a question level: pictures by id, each group about
// a kind that no picture of another group also has. `field` names the pictures' list.
void checkGroups(const Check& check, const std::vector<int>& pictures, const std::vector<int>& ids,
                 const std::string& field, const char* what) {
    // pictures[i] belongs to the group ids[i]; the loop stops at the end of the shorter list. The
    // map keeps the groups in id order, which is also the order of their errors.
    std::map<int, std::vector<int>> groups;
    for (size_t i = 0; i < pictures.size() && i < ids.size(); ++i) groups[ids[i]].push_back(pictures[i]);
    std::map<int, std::vector<int>> about;
    for (const auto& [id, members] : groups) {
        about[id] = sharedKinds(check.cat, members);
        if (about[id].empty())
            check(field, std::string(what) + " " + std::to_string(id) + "'s pictures share no kind of the catalogue");
    }
    // Holds every picture against the shared kinds of the groups it is not in. If row 1 shares
    // kind 5, a picture of row 2 that also has kind 5 could be sorted into either row.
    for (size_t i = 0; i < pictures.size() && i < ids.size(); ++i) {
        for (const auto& [id, kinds] : about) {
            if (id == ids[i]) continue;
            for (const int k : kinds)
                if (check.cat.hasKind(pictures[i], k)) {
                    check(field + "[" + std::to_string(i) + "]", check.cat.name(pictures[i]) + " fits " + what + " " +
                                                                     std::to_string(id) + " (" +
                                                                     check.cat.kindNames[static_cast<size_t>(k)] +
                                                                     ") as well as its own");
                    // One matching kind is enough, so a picture gets at most one error for each
                    // foreign group.
                    break;
                }
        }
    }
}

void checkAllDistinct(const Check& check, const std::vector<int>& pictures, const std::string& field,
                      const char* why) {
    // j stays below i, so each two pictures meet once and the error sits on the later of them.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (check.cat.alike(pictures[i], pictures[j]))
                check(field + "[" + std::to_string(i) + "]", check.pair(pictures[j], pictures[i]) + why);
}

void checkSpecial(const Check& check, const pl::SpecialLevelData& level) {
    const json& d = level.doc;
    // Shared by all knownAll calls of a case: one unknown picture in any of its lists turns it
    // off. The comparisons wait for it because kNone stands for no catalogue entry.
    bool allKnown = true;
    // The catalogue ids of a list of pictures (kNone for the unknown ones, reported).
    auto knownAll = [&](const char* key) {
        const auto list = strings(d, key);
        std::vector<int> ids;
        ids.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            ids.push_back(check.known(list[i], [key, i] { return std::string(key) + "[" + std::to_string(i) + "]"; }));
            allKnown &= ids.back() != PictureCatalogue::kNone;
        }
        return ids;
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
        // Placed after both lists are read, so unknown answers and unknown slot pictures are
        // reported together.
        if (!allKnown) break;
        // Without slot pictures the answers are told apart by their own shadows, so they are
        // compared with each other and not with partners.
        if (slots.empty()) {
            checkAllDistinct(check, answers, "sprIcon", " cast shadows too alike to tell apart");
            break;
        }
        // A slot picture shows the partner of the answer whose id it takes.
        const auto ids = ints(d, "IdItem"), slotIds = ints(d, "idSlot");
        for (size_t s = 0; s < slots.size() && s < slotIds.size(); ++s)
            for (size_t a = 0; a < answers.size() && a < ids.size(); ++a) {
                // Every slot meets every answer. Its own answer must pass asks, and all others
                // must have no relation to it. With IdItem {1, 2} and idSlot {2, 1}, slot 0
                // belongs to answer 1, so a relation to answer 0 is an error.
                const bool mine = ids[a] == slotIds[s];
                const bool fits = check.cat.relation(answers[a], slots[s]) != nullptr;
                if (mine && !check.cat.asks(answers[a], slots[s]))
                    check("slotPictures[" + std::to_string(s) + "]",
                          check.pair(answers[a], slots[s]) + (fits ? " only go with each other: too loose to ask for"
                                                                   : " are no pair of the picture catalogue"));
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
        const auto hidden = strings(d, "hidden");
        // Called only for the errors it reports; the check below works on the picture texts, so it
        // also runs when some are unknown.
        knownAll("hidden");
        const size_t clues = d.contains("clues") && d["clues"].is_array() ? d["clues"].size() : 0;
        // Clue i goes with hidden picture i, so the pictures past the last clue have none. Three
        // hidden pictures and two clues report hidden[2].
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

// A key naming a pair (two columns, either way round) or a chain (three, in order).
std::uint64_t repeatKey(const std::vector<int>& row) {
    if (row.size() == 2) return PictureCatalogue::pairKey(row[0], row[1]);
    std::uint64_t key = 0;
    // Each id gets 21 bits, so it must stay below 2097152. Three of them fill bits 0 to 62 and
    // leave the top bit free for the mark below. {1, 2, 3} and {3, 2, 1} give different keys.
    for (const int p : row) key = (key << 21) | static_cast<std::uint64_t>(p);
    return key | (std::uint64_t{1} << 63); // apart from every pair
}

} // namespace

void checkCatalogueRules(const std::string& dir, const pl::LevelSet& set, const PictureCatalogue& catalogue,
                         std::vector<pl::LevelError>& errors) {
    std::unordered_map<std::uint64_t, int> lastUse; // pair or chain -> level number
    std::map<std::vector<int>, int> pictureSets;    // a level's pictures, sorted -> level number
    std::unordered_map<std::string, int> unlisted;  // key -> id of a picture the catalogue lacks
    for (size_t i = 0; i < set.levels.size(); ++i) {
        const pl::LevelEntry& entry = set.levels[i];
        // Special levels are counted too, so they use up part of the repeat window although they
        // add no pairs to lastUse.
        const int number = static_cast<int>(i) + 1;
        const Check check{catalogue, errors, dir, entry.file, number};
        if (entry.kind == pl::LevelKind::Special) {
            checkSpecial(check, entry.special);
            continue;
        }
        const pl::NormalLevelData& level = entry.normal;
        bool allKnown = false;
        auto ids = knownPictures(check, level, allKnown);
        std::vector<ById> columns;
        if (allKnown) {
            for (size_t c = 0; c < level.columns.size(); ++c) columns.push_back(byId(ids[c], level.columns[c]));
            checkNormal(check, level, ids, columns);
        } else {
            // Unknown pictures still count for repeats, each numbered past the catalogue's by its key.
            for (size_t c = 0; c < level.columns.size(); ++c) {
                for (size_t k = 0; k < ids[c].size(); ++k) {
                    if (ids[c][k] != PictureCatalogue::kNone) continue;
                    // Worked out before the insert. With 900 catalogue keys the first unlisted
                    // picture becomes 900 and the next 901. try_emplace keeps an existing entry,
                    // so the same key has the same number on every later level.
                    const int next = static_cast<int>(catalogue.keys.size() + unlisted.size());
                    ids[c][k] = unlisted.try_emplace(pl::pictureKey(level.columns[c].items[k].picture), next).first->second;
                }
                // Built only after the column's kNone entries are replaced, so partnerOf finds the
                // new numbers.
                columns.push_back(byId(ids[c], level.columns[c]));
            }
        }
        std::vector<int> shown;
        for (const auto& column : ids) shown.insert(shown.end(), column.begin(), column.end());
        // Sorted and freed of duplicates, the list no longer depends on which column or row a
        // picture stood in.
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        // emplace keeps the entry that is already there, so a third level with the same pictures
        // is also reported against the first.
        if (auto [it, fresh] = pictureSets.emplace(std::move(shown), number); !fresh)
            check("columns", "shows the same pictures as level " + std::to_string(it->second));
        std::vector<int> row(columns.size());
        // Each item of the first column starts one pair or chain, and its couple id finds the rest
        // in the other columns. The level must have at least one column.
        for (size_t k = 0; k < level.columns[0].items.size(); ++k) {
            const int id = level.columns[0].items[k].idCouple;
            for (size_t c = 0; c < columns.size(); ++c) row[c] = partnerOf(columns[c], id);
            const std::uint64_t key = repeatKey(row);
            auto it = lastUse.find(key);
            // A pair last seen on level 5 is still an error on level 25 and is accepted from level
            // 26. A pair repeated within one level has a distance of 0 and is reported as well.
            if (it != lastUse.end() && number - it->second <= kRepeatWindow) {
                std::string names;
                for (size_t c = 0; c < columns.size(); ++c) {
                    if (c) names += '-';
                    // Takes the picture's text from the level and not the id in row, since the
                    // numbers given to unlisted pictures have no entry in the catalogue.
                    names += catalogue.name(pictureOf(level.columns[c], id));
                }
                check(itemField(0, k), std::string(row.size() == 2 ? "the pair " : "the chain ") + names +
                                           " was on level " + std::to_string(it->second) + ", fewer than " +
                                           std::to_string(kRepeatWindow) + " levels ago");
            }
            // Set even after an error, so the window always runs from the latest use.
            lastUse[key] = number;
        }
    }
}

} // namespace content
