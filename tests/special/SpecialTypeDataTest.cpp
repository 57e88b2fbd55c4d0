// The file checks of the fixed-slot, memory and hidden-items levels: each broken file is
// refused on the field at fault, and a good file reads back whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/SpecialType3Data.hpp"
#include "content/SpecialType5Data.hpp"
#include "content/SpecialType6Data.hpp"

namespace {

using nlohmann::json;

// Builds a small valid document for each kind of level, damages one thing in a copy and reads it
// through the matching content reader. check() is the common path: it wraps the document in
// SpecialFields, picks the reader by type and returns the errors collected. The good files must
// give no errors at all. For a broken one, the first error has to name the field, hold the
// expected words and carry the level number.
json slots() {
    return json::parse(R"({"kind":"special","type":3,"title":"Match",
        "sprIcon":["🐘","🦒","🐢"],"IdItem":[1,2,3],"idSlot":[2,3,1]})");
}
// The numbers fit together: three pairs make six cards, allItem deals all six, and so all three
// couples can be found.
json memory() {
    return json::parse(R"({"kind":"special","type":5,"title":"Pairs",
        "pairs":["🍎","🍌","🍇"],"allItem":6,"countItemHozi":3,"spacing":1,"countCoupleFinish":3})");
}
// Each hidden picture has one place, the decoy lies well away from both, and the level asks for
// both finds.
json hidden() {
    return json::parse(R"({"kind":"special","type":6,"title":"Find",
        "hidden":["🐱","🐶"],"hiddenAt":[[-1.5,1],[1.5,1]],"cover":"📦","decoysAt":[[0,-1]],"countItemFinish":2})");
}

// The bases and edits are plain function pointers, which lambdas without captures convert to, so a
// case is one line in the table.
struct Case {
    const char* name;
    json (*base)();
    void (*breakIt)(json&);
    const char* field; // the first error's field
    const char* rule;  // a part of its rule
};

// The 8 is the level number that each error is expected to carry back. The reader's result is
// dropped, because only the errors matter here.
std::vector<pl::LevelError> check(const json& doc) {
    std::vector<pl::LevelError> errors;
    content::SpecialFields f(doc, &errors, "x.json", 8);
    const int type = doc.value("type", 0);
    // Types 3 and 4 share one reader. Whatever is not 3, 4 or 5 falls through to the type 6
    // reader, including a document without a type, which counts as 0.
    if (type == 3 || type == 4) (void)content::readSpecialType3(f);
    else if (type == 5) (void)content::readSpecialType5(f);
    else (void)content::readSpecialType6(f);
    return errors;
}

TEST(SpecialTypeData, GoodFilesReadBack) {
    for (auto base : {slots, memory, hidden}) EXPECT_TRUE(check(base()).empty()) << base().dump();
    json scene = hidden();
    // The optional lists must match what they describe: two covers and two clues for the two
    // hidden places, one decoy cover for the single decoy.
    scene["covers"] = {"🌳", "🪨"};
    scene["decoyCovers"] = {"🌷"};
    scene["clues"] = {"top", "paws"};
    scene["scene"] = {{{"picture", "☀️"}, {"at", {-2, 3}}, {"scale", 0.8}}};
    EXPECT_TRUE(check(scene).empty()) << scene.dump();
    std::vector<pl::LevelError> errors;
    const json doc = memory();
    const auto d = content::readSpecialType5(content::SpecialFields(doc, &errors, "x.json", 8));
    ASSERT_TRUE(d);
    // Each pair becomes two neighbouring cards with the same id, counted from 1, so the second
    // pair gives cards three and four the id 2.
    EXPECT_EQ(d->sprIconItem(), (std::vector<std::string>{"🍎", "🍎", "🍌", "🍌", "🍇", "🍇"}));
    EXPECT_EQ(d->idItem(), (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

TEST(SpecialTypeData, RefusesEachBrokenFileOnTheFieldAtFault) {
    // Some limits follow from the base files. Dealing 4 of the 6 memory cards leaves out 2, which
    // may come from different pairs, so only 1 complete pair is certain and a goal of 3 is
    // refused. The decoy at (1.2, 1.2) is about 0.36 from the item at (1.5, 1), which is too
    // close. Three finds are refused because only two items are hidden.
    const Case cases[] = {
        {"four answers", slots, [](json& j) { j["sprIcon"].push_back("🐙"); }, "sprIcon", "1 to 3"},
        {"ids one short", slots, [](json& j) { j["IdItem"] = {1, 2}; }, "IdItem", "must hold 3"},
        {"two answers share a slot", slots, [](json& j) { j["IdItem"] = {1, 1, 3}; }, "IdItem[1]", "share"},
        {"two slots share an id", slots, [](json& j) { j["idSlot"] = {2, 2, 1}; }, "idSlot[1]", "share"},
        {"an answer without a slot", slots, [](json& j) { j["IdItem"] = {1, 2, 4}; }, "IdItem[2]", "never be placed"},
        {"slot pictures one short", slots, [](json& j) { j["slotPictures"] = {"🍌", "🥕"}; }, "slotPictures", "3"},
        {"no title", slots, [](json& j) { j.erase("title"); }, "title", "missing"},
        {"memory: a card twice", memory, [](json& j) { j["allItem"] = 7; }, "allItem", "2 to 6"},
        {"memory: pairs a deal may lack", memory, [](json& j) { j["allItem"] = 4; }, "countCoupleFinish",
         "only 1 complete"},
        {"memory: a row too wide", memory, [](json& j) { j["countItemHozi"] = 5; j["spacing"] = 2; }, "countItemHozi",
         "does not fit"},
        {"memory: a picture twice", memory, [](json& j) { j["pairs"] = {"🍎", "🍎", "🍇"}; }, "pairs[1]", "repeats"},
        {"hidden: one place short", hidden, [](json& j) { j["hiddenAt"] = {{0, 0}}; }, "hiddenAt", "2 to 2"},
        {"hidden: off screen", hidden, [](json& j) { j["hiddenAt"][1] = {3, 1}; }, "hiddenAt[1]", "on screen"},
        {"hidden: a decoy on an item", hidden, [](json& j) { j["decoysAt"] = {{1.2, 1.2}}; }, "decoysAt[0]",
         "too close to hiddenAt[1]"},
        {"hidden: more finds than items", hidden, [](json& j) { j["countItemFinish"] = 3; }, "countItemFinish",
         "1 to 2"},
        {"hidden: a cover of two pictures", hidden, [](json& j) { j["cover"] = "📦📦"; }, "cover", "one emoji"},
        {"hidden: a cover for each place but one", hidden, [](json& j) { j["covers"] = {"🌳"}; }, "covers",
         "one cover picture for each of its 2 places"},
        {"hidden: a decoy cover of two pictures", hidden, [](json& j) { j["decoyCovers"] = {"🌳🌳"}; },
         "decoyCovers[0]", "one emoji"},
        {"hidden: a clue short", hidden, [](json& j) { j["clues"] = {"top"}; }, "clues", "one clue"},
        {"hidden: a clue of no kind", hidden, [](json& j) { j["clues"] = {"top", "smell"}; }, "clues[1]",
         "top, side or paws"},
        {"hidden: a backdrop without a place", hidden, [](json& j) { j["scene"] = {{{"picture", "☀️"}}}; },
         "scene[0]", "\"at\": [x, y]"},
        {"hidden: a backdrop too large", hidden,
         [](json& j) { j["scene"] = {{{"picture", "☀️"}, {"at", {0, 3}}, {"scale", 5}}}; }, "scene[0].scale",
         "up to 2"},
        {"an unknown field", hidden, [](json& j) { j["extra"] = 1; }, "extra", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a newly built document, so the damage done by one does not reach
        // the next.
        json doc = c.base();
        c.breakIt(doc);
        const auto errors = check(doc);
        // Stops here when nothing was refused, since the checks below read errors[0].
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared; one fault may lead to further ones, and those are left
        // open.
        EXPECT_EQ(errors[0].field, c.field) << errors[0].line();
        // A part of the rule is enough, so the rest of the sentence can be reworded without
        // touching this table.
        EXPECT_NE(errors[0].rule.find(c.rule), std::string::npos) << errors[0].line();
        EXPECT_EQ(errors[0].level, 8);
    }
}

} // namespace
