// The rules over the picture catalogue: a small catalogue and a few good levels, each case
// breaking them the way an author would, refused as FILE: level N: FIELD: RULE.
#include "content/CatalogueRules.hpp"
#include "content/LevelValidator.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/TempDir.hpp"

namespace {

using nlohmann::json;
using pl::LevelError;

// Feeds small sets of levels to the rules over the picture catalogue and checks the errors that
// come back. A fixture starts with a catalogue and two levels that pass. Each case changes one
// copy of it, the copy is written to a folder of its own, and check runs the rules on it. The
// catalogue is read back from the folder, while the levels are handed over in memory. The last
// test also goes through the real loader, to show that it applies the same rules.
json catalogue() {
    return json::parse(R"({
      "pictures": {"🐶": "dog", "🦴": "bone", "🐰": "rabbit", "🥕": "carrot", "🐵": "monkey", "🍌": "banana",
                   "🌴": "palm tree", "🐱": "cat", "🐟": "fish", "🐻": "bear", "🍯": "honey", "🐄": "cow",
                   "🥛": "milk", "🧀": "cheese", "🐔": "chicken", "🥚": "egg", "🍳": "fried egg",
                   "🐑": "sheep", "🧶": "yarn", "🧣": "scarf", "🍎": "apple", "🍅": "tomato", "🥔": "potato",
                   "🐦": "bird", "📦": "box", "🌳": "tree", "🐭": "mouse"},
      "kinds": {"fruit": ["🍎", "🍌", "🍅"], "vegetable": ["🥕", "🥔", "🍅"], "pet": ["🐶", "🐱", "🐰"],
                "farm animal": ["🐄", "🐔", "🐑"]},
      "relations": {"eats": ["🐶 🦴", "🐰 🥕", "🐵 🍌", "🐱 🐟", "🐻 🍯", "🐻 🐟", "🐭 🧀"],
                    "gives": ["🐄 🥛", "🐔 🥚", "🐑 🧶"],
                    "is made from": ["🧀 🥛", "🍳 🥚", "🧣 🧶"]},
      "chains": ["🐄 🥛 🧀"],
      "lookAlike": [["🍎", "🍅"]]
    })");
}

// pictures[c][k] is item k of column c; the row is the pair.
json board(const std::vector<std::vector<std::string>>& pictures) {
    json columns = json::array();
    for (const auto& column : pictures) {
        json items = json::array();
        // Item k gets idCouple k + 1 in every column, so pictures at the same position belong
        // together: with {"🐶", "🐰"} and {"🦴", "🥕"}, dog and bone share id 1.
        for (size_t k = 0; k < column.size(); ++k)
            items.push_back({{"picture", column[k]}, {"idCouple", static_cast<int>(k) + 1}});
        columns.push_back({{"items", items}});
    }
    return {{"kind", "normal"}, {"countColumn", pictures.size()}, {"columns", columns}, {"spacing", 2.0}};
}

// A level folder of the case's own.
struct Folder {
    testing_support::TempDir tmp{"pairline-catalogue"};
    std::string dir() const { return tmp.path().string(); }
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before anything reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(tmp / name) << text; }
};

// The cases build on these two levels: pairs on level 1 and chains of three on level 2, so a level
// that a case appends is level 3. A change here can shift the expected numbers or repeat a pair.
struct Fixture {
    json pictures = catalogue();
    std::vector<json> levels = {
        board({{"🐶", "🐰", "🐵"}, {"🦴", "🥕", "🍌"}}),
        board({{"🐄", "🐔", "🐑"}, {"🥛", "🥚", "🧶"}, {"🧀", "🍳", "🧣"}}),
    };
    void writeTo(const Folder& dir) const {
        json index = {{"levels", json::array()}};
        for (size_t i = 0; i < levels.size(); ++i) {
            // Levels are numbered from 1 and the index lists them in order, so the file name and
            // the reported level agree.
            const std::string name = "level" + std::to_string(i + 1) + ".json";
            index["levels"].push_back(name);
            dir.write(name, levels[i].dump());
        }
        dir.write("index.json", index.dump());
        dir.write("pictures.json", pictures.dump());
    }
};

// Takes its own copy of the fields and adds the two that every special level has.
json special(int type, json fields) {
    fields["kind"] = "special";
    fields["type"] = type;
    return fields;
}

std::string allLines(const std::vector<LevelError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.line() + "\n";
    // An empty list gives a text of its own, so a test can compare against it and a failure prints
    // every error found.
    return out.empty() ? "(no errors)\n" : out;
}

// One way to break the fixture and the error it must bring. File, level and field have to match
// exactly; the rule needs only to contain the given text.
struct BadCase {
    const char* name;
    // Changes a fresh fixture before it is written out, so no case sees what another one did.
    std::function<void(Fixture&)> breakIt;
    std::string file; // the file the error names
    // Counted from 1; 0 stands for an error in the catalogue itself, which belongs to no level.
    int level;
    std::string field;
    std::string rule; // a part of the rule's text
};

const std::vector<BadCase>& badCases() {
    static const std::vector<BadCase> cases = {
        {"picture missing from the catalogue", [](Fixture& f) {
             f.levels.push_back(board({{"🐼", "🐶", "🐰"}, {"🎋", "🦴", "🥕"}})); },
         "level3.json", 3, "columns[0].items[0].picture", "🐼 is not in the picture catalogue"},
        {"picture newer than Unicode 13", [](Fixture& f) {
             // The nest is missing from the catalogue as well, but the error looked for is the one
             // about its Unicode version.
             f.levels.push_back(board({{"🐦", "🐱", "🐻"}, {"🪺", "🐟", "🍯"}})); },
         "level3.json", 3, "columns[1].items[0].picture", "newer than Unicode 13"},
        {"catalogue lists a picture newer than Unicode 13", [](Fixture& f) { f.pictures["pictures"]["🪺"] = "nest"; },
         "pictures.json", 0, "pictures.🪺", "newer than Unicode 13"},
        {"chain link that is no relation", [](Fixture& f) {
             // Monkey and banana are a relation, so the chain breaks at its second link. The error
             // names the left picture of that link, in columns[1].
             f.levels[1] = board({{"🐵", "🐔", "🐑"}, {"🍌", "🥚", "🧶"}, {"🌴", "🍳", "🧣"}}); },
         "level2.json", 2, "columns[1].items[0].picture", "banana and palm tree are no pair"},
        {"couple that is no relation", [](Fixture& f) {
             // Both pictures are known and yarn does have a partner, the sheep; only this pairing
             // is missing.
             f.levels.push_back(board({{"🐶", "🐰", "🐄"}, {"🦴", "🥕", "🧶"}})); },
         "level3.json", 3, "columns[0].items[2].picture", "cow and yarn are no pair"},
        {"couple that only goes with", [](Fixture& f) {
             // Dog and cat are now related, but by "goes with" alone, which is too weak to make a
             // couple.
             f.pictures["relations"]["goes with"] = {"🐶 🐱"};
             f.levels.push_back(board({{"🐶", "🐰", "🐵"}, {"🐱", "🥕", "🍌"}})); },
         "level3.json", 3, "columns[0].items[0].picture", "dog and cat only go with each other"},
        {"fixed slot that only goes with", [](Fixture& f) {
             // The slot with id 2 shows a bone and its answer is the rabbit. Without the added
             // relation the same level fails as no pair at all, which is a later case.
             f.pictures["relations"]["goes with"] = {"🐰 🦴"};
             f.levels.push_back(special(4, {{"sprIcon", {"🐱", "🐰", "🐶"}}, {"IdItem", {1, 2, 3}},
                                            {"idSlot", {1, 2, 3}}, {"slotPictures", {"🐟", "🦴", "🥕"}}})); },
         "level3.json", 3, "slotPictures[1]", "rabbit and bone only go with each other"},
        {"chain with a link that only goes with", [](Fixture& f) {
             // Cat and fish are linked by "eats", so dog and cat is the link at fault. The
             // catalogue already has one chain, hence chains[1].
             f.pictures["relations"]["goes with"] = {"🐶 🐱"};
             f.pictures["chains"].push_back("🐶 🐱 🐟"); },
         "pictures.json", 0, "chains[1]", "other than \"goes with\""},
        {"picture that also fits a neighbour's partner", [](Fixture& f) {
             // The bear eats both honey and fish, and fish is the cat's partner here, so a player
             // could join it to either.
             f.levels.push_back(board({{"🐱", "🐻", "🐶"}, {"🐟", "🍯", "🦴"}})); },
         "level3.json", 3, "columns[0].items[1].picture", "bear also fits fish of column 2, the partner of cat"},
        {"pair again within twenty levels", [](Fixture& f) {
             f.levels.push_back(board({{"🐱", "🐻", "🐶"}, {"🐟", "🍯", "🦴"}}));
             // Mouse and cheese replace bear and honey, which would have brought the ambiguity of
             // the case before. What remains to find is dog and bone, already used on level 1.
             f.levels.back()["columns"][0]["items"][1]["picture"] = "🐭";
             f.levels.back()["columns"][1]["items"][1]["picture"] = "🧀"; },
         "level3.json", 3, "columns[0].items[2].picture", "the pair dog-bone was on level 1"},
        {"pair again within twenty levels, spelled with a presentation selector", [](Fixture& f) {
             // The invisible selector after the dog makes the string differ from the plain one,
             // yet it has to count as the same picture.
             f.levels.push_back(board({{"🐵", "🐔", "🐶\uFE0F"}, {"🍌", "🥚", "🦴"}})); },
         "level3.json", 3, "columns[0].items[2].picture", "the pair dog-bone was on level 1"},
        {"chain again within twenty levels", [](Fixture& f) {
             f.levels.push_back(board({{"🐄", "🐶", "🐰"}, {"🥛", "🦴", "🥕"}}));
             // This becomes level 4, two levels after the same chain on level 2 and so well within
             // twenty.
             f.levels.push_back(board({{"🐄", "🐔", "🐑"}, {"🥛", "🥚", "🧶"}, {"🧀", "🍳", "🧣"}}));
             f.levels[3]["columns"][0]["items"][1]["picture"] = "🐔"; },
         "level4.json", 4, "columns[0].items[0].picture", "the chain cow-milk-cheese was on level 2"},
        {"same pictures as another level", [](Fixture& f) {
             // The 21 fillers push the last level to number 24, which is 23 after level 1. That is
             // too far for the rule on repeated pairs, so the rule on whole sets of pictures has
             // to catch it, although the rows stand in another order.
             for (int i = 0; i < 21; ++i) f.levels.push_back(special(5, {{"pairs", {"🐶", "🐰"}}}));
             f.levels.push_back(board({{"🐵", "🐶", "🐰"}, {"🍌", "🦴", "🥕"}})); },
         "level24.json", 24, "columns", "shows the same pictures as level 1"},
        {"sorting row a picture of another row also fits", [](Fixture& f) {
             // The tomato is listed as a fruit and as a vegetable. It sits in row 2 with the
             // vegetables, but row 1 would take it too.
             f.levels.push_back(special(1, {{"iconItemSpecial", {"🍎", "🍌", "🥕", "🥔", "🍅"}},
                                            {"idItemSpecial", {1, 1, 2, 2, 2}}})); },
         "level3.json", 3, "iconItemSpecial[4]", "tomato fits row 1 (fruit) as well as its own"},
        {"sorting row about nothing", [](Fixture& f) {
             // Apple and dog have no kind in common. The fault lies with the row as a whole, so
             // the field carries no index.
             f.levels.push_back(special(1, {{"iconItemSpecial", {"🍎", "🐶", "🥕", "🥔"}},
                                            {"idItemSpecial", {1, 1, 2, 2}}})); },
         "level3.json", 3, "iconItemSpecial", "row 1's pictures share no kind"},
        {"question whose answer fits another group", [](Fixture& f) {
             // The first tomato, at index 2, belongs to question 1 but would answer question 2 as
             // well.
             f.levels.push_back(special(2, {{"sprIconItem", {"🍎", "🍌", "🍅", "🥕", "🥔", "🍅"}},
                                            {"idItem", {1, 1, 1, 2, 2, 2}}})); },
         "level3.json", 3, "sprIconItem[2]", "fits question 2 (vegetable)"},
        {"shadows too alike", [](Fixture& f) {
             // The catalogue lists apple and tomato as look-alikes. The error points to the later
             // of the two, at index 2.
             f.levels.push_back(special(3, {{"sprIcon", {"🍎", "🐶", "🍅"}}})); },
         "level3.json", 3, "sprIcon[2]", "apple and tomato cast shadows too alike"},
        {"fixed slot that fits a second answer", [](Fixture& f) {
             // Cat and bear both eat fish, so the slot showing the fish has two answers, although
             // the cat is the one meant.
             f.levels.push_back(special(4, {{"sprIcon", {"🐱", "🐻", "🐶"}}, {"IdItem", {1, 2, 3}},
                                            {"idSlot", {1, 2, 3}}, {"slotPictures", {"🐟", "🍯", "🦴"}}})); },
         "level3.json", 3, "slotPictures[0]", "fish also fits bear"},
        {"fixed slot that fits no answer", [](Fixture& f) {
             // The second and third slots are swapped, so the rabbit is matched with the bone and
             // the dog with the carrot.
             f.levels.push_back(special(4, {{"sprIcon", {"🐱", "🐰", "🐶"}}, {"IdItem", {1, 2, 3}},
                                            {"idSlot", {1, 2, 3}}, {"slotPictures", {"🐟", "🦴", "🥕"}}})); },
         "level3.json", 3, "slotPictures[1]", "rabbit and bone are no pair"},
        {"memory cards too alike", [](Fixture& f) {
             // The tomato comes first here, while the catalogue names the apple first, so the
             // order of a look-alike pair must not matter.
             f.levels.push_back(special(5, {{"pairs", {"🍅", "🐶", "🍎"}}})); },
         "level3.json", 3, "pairs[2]", "look too alike"},
        {"hidden item without a clue", [](Fixture& f) {
             // Two items hide and only one clue is given, so the second, at index 1, goes without.
             f.levels.push_back(special(6, {{"hidden", {"🐱", "🐶"}}, {"clues", {"top"}}, {"cover", "📦"}})); },
         "level3.json", 3, "hidden[1]", "dog hides without a clue"},
        {"finding scene picture outside the catalogue", [](Fixture& f) {
             f.levels.push_back(special(6, {{"hidden", {"🐱"}}, {"clues", {"top"}}, {"cover", "📦"},
                                            {"scene", {{{"picture", "🌙"}, {"at", {0, 3}}}}}})); },
         "level3.json", 3, "scene[0].picture", "not in the picture catalogue"},
        {"catalogue relation naming an unknown picture", [](Fixture& f) {
             // "eats" has seven entries, 0 to 6, so the added one is reported as number 7.
             f.pictures["relations"]["eats"].push_back("🐼 🎋"); },
         "pictures.json", 0, "relations.eats[7]", "🐼 is not in the catalogue's pictures"},
    };
    return cases;
}

// Special levels here are fed to the rules alone: their own fields are the type checks' job.
std::vector<LevelError> check(const Fixture& f, const Folder& dir) {
    std::vector<LevelError> errors;
    const auto cat = content::readPictureCatalogue(dir.dir(), errors);
    // Without a catalogue there is nothing to check the levels against, so the errors from reading
    // it are the result.
    if (!cat) return errors;
    pl::LevelSet set;
    for (size_t i = 0; i < f.levels.size(); ++i) {
        pl::LevelEntry e;
        // The name alone; the folder is passed to the rules separately, and the expected errors
        // carry the full path.
        e.file = "level" + std::to_string(i + 1) + ".json";
        if (f.levels[i]["kind"] == "special") {
            e.kind = pl::LevelKind::Special;
            e.special.type = f.levels[i]["type"];
            e.special.doc = f.levels[i];
        } else {
            for (const auto& col : f.levels[i]["columns"]) {
                pl::NormalColumnData c;
                for (const auto& it : col["items"]) c.items.push_back({it["picture"], it["idCouple"]});
                e.normal.columns.push_back(c);
            }
            // Taken from the columns really present, so the count and the data cannot disagree.
            e.normal.countColumn = static_cast<int>(e.normal.columns.size());
        }
        set.levels.push_back(e);
    }
    // Adds to the same list, so errors from reading the catalogue and from the levels come back
    // together.
    content::checkCatalogueRules(dir.dir(), set, *cat, errors);
    return errors;
}

TEST(CatalogueRules, RefusesEachBrokenFixtureNamingFileLevelFieldAndRule) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.name);
        Folder dir;
        Fixture f;
        c.breakIt(f);
        // Comes after the break, because check reads pictures.json from the folder and would
        // otherwise see the unbroken catalogue.
        f.writeTo(dir);
        const auto errors = check(f, dir);
        const std::string file = (std::filesystem::path(dir.dir()) / c.file).string();
        // One matching error is enough. A break may trip other rules too, such as a pair that is
        // also a repeat, and those are let through.
        const auto hit = std::find_if(errors.begin(), errors.end(), [&](const LevelError& e) {
            return e.file == file && e.level == c.level && e.field == c.field &&
                   e.rule.find(c.rule) != std::string::npos;
        });
        EXPECT_NE(hit, errors.end()) << "expected " << c.field << ": ..." << c.rule << "...\ngot:\n"
                                     << allLines(errors);
    }
}

TEST(CatalogueRules, CleanFixturePassesAndTheLoaderRunsTheRules) {
    Folder dir;
    Fixture f;
    f.writeTo(dir);
    // Compares the full text, so a false alarm on the good fixture is printed and not just
    // counted.
    EXPECT_EQ(allLines(check(f, dir)), "(no errors)\n");

    // Through the loader: a level whose pairing the catalogue does not know is refused.
    f.levels.push_back(board({{"🐱", "🐻", "🐶"}, {"🐟", "🍯", "🦴"}}));
    // Milk takes the place of the fish, so the cat is left with a partner it has no relation to.
    f.levels[2]["columns"][1]["items"][0]["picture"] = "🥛";
    f.writeTo(dir);
    std::vector<LevelError> errors;
    // Reads index.json and the level files from the folder, so the fixture has to be written again
    // after the change.
    pl::loadLevelSet(dir.dir(), errors);
    ASSERT_FALSE(errors.empty());
    // Searched for within the text, because each line begins with the folder's path, which differs
    // from run to run.
    EXPECT_NE(allLines(errors).find("level3.json: level 3: columns[0].items[0].picture: cat and milk are no pair"),
              std::string::npos)
        << allLines(errors);
}

} // namespace
