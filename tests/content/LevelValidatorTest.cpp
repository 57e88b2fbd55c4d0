// Tests of the level loader and validator: the authored levels pass, and every kind of broken
// level data is refused with a line naming file, level, field and rule, never a crash.
#include "content/LevelValidator.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pl::LevelError;
using pl::LevelKind;

#ifdef PAIRLINE_SOURCE_ASSETS
// The macro has to expand to a string; AuthoredLevelsPass appends "/levels" to it.
const std::string kAssets = PAIRLINE_SOURCE_ASSETS;
#else
// A relative path resolves against the working directory, so only AuthoredLevelsPass depends on
// where the binary is started. The other tests build their levels in temporary directories.
const std::string kAssets = "assets"; // compiled by hand from the repository root
#endif

// A fresh directory per case, removed afterwards.
class TempDir {
public:
    // mkdtemp creates the directory and writes its unique name over the six X's in place, so it
    // needs a mutable buffer ending in exactly "XXXXXX". Cases, and parallel runs of the binary,
    // therefore never share a directory.
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "pairline-levels-XXXXXX").string();
        // A throw here leaves the object unconstructed, so the destructor does not run and nothing
        // is removed.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary directory");
        path_ = tmpl;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal through ec instead of throwing.
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // whole test run.
        std::error_code ec;
        // Symbolic links are removed as links and not followed, so the case that links to
        // /dev/zero leaves the device alone.
        fs::remove_all(path_, ec);
    }
    // A copy would own the same path, and the first of the two to be destroyed would delete the
    // directory under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    std::string dir() const { return path_.string(); }
    // Opening truncates an existing file, which is how raw bytes replace a level written before
    // them. The length comes from the string and the mode is binary, so NUL bytes and line ends
    // reach the disk unchanged.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

// pictures[c][k] is item k of column c; the id follows the row, so each row is one pair.
json level(const std::vector<std::vector<std::string>>& pictures, double spacing) {
    json columns = json::array();
    for (const auto& column : pictures) {
        json items = json::array();
        // Ids start at 1, the lowest the validator accepts: a column of three pictures gets 1, 2,
        // 3. A picture's partners are therefore the ones at the same position in the other
        // columns.
        for (size_t k = 0; k < column.size(); ++k)
            items.push_back({{"picture", column[k]}, {"idCouple", static_cast<int>(k) + 1}});
        // nlohmann turns a braced list into an object when each element is a pair that starts with
        // a string, so this appends {"items": [...]} and not a nested array.
        columns.push_back({{"items", items}});
    }
    // countColumn follows the outer list, so a case that needs the two to disagree has to edit the
    // result. typeItem, indexColumn and countCoupleFinish are left out on purpose of brevity in
    // the data: the loader fills them in, as ParsedLevelsCarryTheBoardFields checks.
    return {{"kind", "normal"},
            {"countColumn", static_cast<int>(pictures.size())},
            {"columns", columns},
            {"spacing", spacing}};
}

// Two columns of three pairs is the shape the first level must have; the tutorial cases at the end
// of badCases() show the refusals for other shapes.
json tutorial() { return level({{"🐶", "🐰", "🐵"}, {"🦴", "🥕", "🍌"}}, 2.2); }
// Four pairs over three columns, with twelve different pictures, since a picture may not repeat
// within a level.
json threeColumns() {
    return level({{"🐄", "🐔", "🌾", "🐑"}, {"🥛", "🥚", "🍞", "🧶"}, {"🧀", "🍳", "🥪", "🧣"}}, 2.0);
}

// A valid tutorial and a valid three-column level; each bad case breaks it in one way.
struct Fixture {
    // An empty optional means that no index.json is written at all, which differs from an index
    // holding an empty object or an empty list.
    std::optional<json> index = json{{"levels", {"level001.json", "level002.json"}}};
    json first = tutorial();
    json second = threeColumns();
    // A name may also be new: the special-level tests add bonus.json this way and list it in the
    // index.
    std::vector<std::pair<std::string, std::string>> raw; // files written as these bytes instead
    // Directories, pipes and links are created after the files and need a name that is still free,
    // so the cases using them list a third level, level003.json, and leave the two valid files
    // alone.
    std::vector<std::string> directories;
    std::vector<std::string> fifos;                          // named pipes with no writer
    std::vector<std::pair<std::string, std::string>> links; // name -> target

    // The order matters: the valid JSON goes first, then raw overwrites files of the same name.
    // Writing raw earlier would put the valid level back over the broken one.
    void writeTo(const TempDir& dir) const {
        if (index) dir.write("index.json", index->dump(2));
        dir.write("level001.json", first.dump(2));
        dir.write("level002.json", second.dump(2));
        for (const auto& [name, bytes] : raw) dir.write(name, bytes);
        for (const auto& name : directories) fs::create_directory(dir.path() / name);
        // mkfifo only creates the node and does not open it, so the fixture itself cannot block.
        // Opening such a pipe for plain reading would wait until a writer appears.
        for (const auto& name : fifos) mkfifo((dir.path() / name).c_str(), 0600);
        // The target comes first and the link name second. The target is stored as text and is not
        // opened here.
        for (const auto& [name, target] : links) fs::create_symlink(target, dir.path() / name);
    }
};

// Indices count from 0, as in the field paths of the errors, and the reference lets a case edit
// the fixture in place. Stay within the existing columns and items: on a non-const json,
// operator[] adds missing elements as null instead of failing.
json& item(json& lvl, int column, int k) { return lvl["columns"][column]["items"][k]; }

std::string allLines(const std::vector<LevelError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.line() + "\n";
    // The placeholder keeps a failure message readable when the loader reported nothing.
    return out.empty() ? "(no errors)\n" : out;
}

// One row of the table: breakIt damages a fresh valid Fixture, and the loader must then report an
// error whose file, level and field equal these and whose rule contains the given text.
struct BadCase {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    // A bare name; the test puts the temporary directory in front before comparing.
    std::string file; // which file the error must name
    // Levels count from 1 by their place in the index, so a fault in levels[1] belongs to level 2.
    // Faults of the index as a whole use 0.
    int level;        // 0: none
    std::string field;
    std::string rule; // a part of the rule's text
};

// The table is built on the first call and shared afterwards. The lambdas change only the Fixture
// they are given, so rows are independent and can be added in any order.
const std::vector<BadCase>& badCases() {
    static const std::vector<BadCase> cases = {
        // Whole files that are no level at all.
        {"syntax error", [](Fixture& f) { f.raw = {{"level002.json", "{\"kind\": \"normal\",\n  \"spacing\": }"}}; },
         "level002.json", 2, "(file)", "not valid JSON"},
        {"binary garbage", [](Fixture& f) { f.raw = {{"level002.json", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe\x01", 12)}}; },
         "level002.json", 2, "(file)", "not valid JSON"},
        {"invalid UTF-8 inside a string", [](Fixture& f) { f.raw = {{"level002.json", "{\"kind\": \"\xC3\x28\"}"}}; },
         "level002.json", 2, "(file)", "not valid JSON"},
        {"empty file", [](Fixture& f) { f.raw = {{"level002.json", ""}}; },
         "level002.json", 2, "(file)", "not valid JSON"},
        {"unclosed deep nesting", [](Fixture& f) { f.raw = {{"level002.json", std::string(100000, '[')}}; },
         "level002.json", 2, "(file)", "not valid JSON"},
        {"deep nesting, no object", [](Fixture& f) {
             // The brackets balance, so this is valid JSON and the refusal has to come from the
             // root being an array. The row above, with no closing brackets, must fail as a syntax
             // error instead.
             f.raw = {{"level002.json", std::string(100000, '[') + std::string(100000, ']')}}; },
         "level002.json", 2, "(file)", "must be a JSON object"},
        {"oversized file", [](Fixture& f) { f.raw = {{"level002.json", std::string(1100000, ' ') + "{}"}}; },
         "level002.json", 2, "(file)", "larger than"},
        {"level file is a directory", [](Fixture& f) {
             // The index keeps the two valid levels and adds a third entry, so the directory is
             // the only thing wrong.
             f.index = json{{"levels", {"level001.json", "level002.json", "level003.json"}}};
             f.directories = {"level003.json"}; },
         "level003.json", 3, "(file)", "not a regular file"},
        {"level file is a named pipe (refused without waiting for a writer)", [](Fixture& f) {
             f.index = json{{"levels", {"level001.json", "level002.json", "level003.json"}}};
             f.fifos = {"level003.json"}; },
         "level003.json", 3, "(file)", "not a regular file"},
        {"level file is an endless device", [](Fixture& f) {
             // /dev/zero never reaches an end of file, so a loader that read until the end would
             // not return.
             f.index = json{{"levels", {"level001.json", "level002.json", "level003.json"}}};
             f.links = {{"level003.json", "/dev/zero"}}; },
         "level003.json", 3, "(file)", "not a regular file"},
        {"repeated key", [](Fixture& f) {
             // A json object cannot hold the same key twice, so the repeat has to be made in the
             // text.
             std::string text = f.second.dump();
             // dump() without an indent starts with "{", so position 1 is just inside the outer
             // object. The text becomes {"spacing": 9, ... "spacing":2.0}.
             text.insert(1, "\"spacing\": 9, ");
             f.raw = {{"level002.json", text}}; },
         "level002.json", 2, "spacing", "appears twice"},
        {"repeated key in an object of a list", [](Fixture& f) {
             std::string text = f.second.dump();
             // rfind picks the last idCouple in the text, which belongs to the last item of the
             // last column. That is why the expected path is columns[2].items[3].
             text.insert(text.rfind("\"idCouple\""), "\"idCouple\": 9, ");
             f.raw = {{"level002.json", text}}; },
         "level002.json", 2, "columns[2].items[3].idCouple", "appears twice"},

        // The index.
        {"index missing", [](Fixture& f) { f.index.reset(); }, "index.json", 0, "(file)", "does not exist"},
        {"index garbage", [](Fixture& f) { f.raw = {{"index.json", "\x01\x02levels"}}; },
         "index.json", 0, "(file)", "not valid JSON"},
        {"index without levels", [](Fixture& f) { f.index = json::object(); },
         "index.json", 0, "levels", "required field is missing"},
        {"index lists nothing", [](Fixture& f) { f.index = json{{"levels", json::array()}}; },
         "index.json", 0, "levels", "lists no level"},
        {"index names a missing file", [](Fixture& f) { (*f.index)["levels"][1] = "level099.json"; },
         "index.json", 2, "levels[1]", "does not exist"},
        {"index lists a file twice", [](Fixture& f) { (*f.index)["levels"].push_back("level002.json"); },
         "index.json", 3, "levels[2]", "already listed as level 2"},
        {"index leaves the directory", [](Fixture& f) { (*f.index)["levels"][1] = "../level002.json"; },
         "index.json", 2, "levels[1]", "must not contain a path"},
        {"index entry not a name", [](Fixture& f) { (*f.index)["levels"][1] = 42; },
         "index.json", 2, "levels[1]", "must be a string"},
        {"index unknown field", [](Fixture& f) { (*f.index)["order"] = "random"; },
         "index.json", 0, "order", "unknown field"},

        // Level fields: presence, types, unknown names.
        {"unknown kind", [](Fixture& f) { f.second["kind"] = "bonus"; },
         "level002.json", 2, "kind", "unknown level kind \"bonus\""},
        {"kind missing", [](Fixture& f) { f.second.erase("kind"); },
         "level002.json", 2, "kind", "required field is missing"},
        {"spacing missing", [](Fixture& f) { f.second.erase("spacing"); },
         "level002.json", 2, "spacing", "required field is missing"},
        {"spacing as text", [](Fixture& f) { f.second["spacing"] = "2.0"; },
         "level002.json", 2, "spacing", "must be a number"},
        {"unknown level field", [](Fixture& f) { f.second["title"] = "Farm"; },
         "level002.json", 2, "title", "unknown field"},
        {"unknown item field", [](Fixture& f) { item(f.second, 1, 3)["colour"] = "red"; },
         "level002.json", 2, "columns[1].items[3].colour", "unknown field"},
        {"column not an object", [](Fixture& f) { f.second["columns"][1] = json::array(); },
         "level002.json", 2, "columns[1]", "must be a JSON object"},
        {"column without items", [](Fixture& f) { f.second["columns"][1].erase("items"); },
         "level002.json", 2, "columns[1].items", "required field is missing"},
        {"picture missing", [](Fixture& f) { item(f.second, 2, 0).erase("picture"); },
         "level002.json", 2, "columns[2].items[0].picture", "required field is missing"},

        // Columns, pairs and counts.
        {"four columns", [](Fixture& f) { f.second["countColumn"] = 4; },
         "level002.json", 2, "countColumn", "2 or 3 columns"},
        {"count disagrees with the list", [](Fixture& f) { f.second["countColumn"] = 2; },
         "level002.json", 2, "columns", "lists 3 columns but countColumn is 2"},
        {"uneven columns", [](Fixture& f) { f.second["columns"][2]["items"].erase(3); },
         "level002.json", 2, "columns[2].items", "every column holds one item per pair"},
        {"two pairs", [](Fixture& f) {
             // Column count, ids and pictures all stay consistent, so the pair count is what
             // breaks the rule: two, where three is the least.
             f.second = level({{"🐄", "🐔"}, {"🥛", "🥚"}, {"🧀", "🍳"}}, 2.0); },
         "level002.json", 2, "columns[0].items", "3 to 6 pairs"},
        {"seven pairs", [](Fixture& f) {
             // Seven pairs is one past the limit. The tighter spacing keeps the column short: six
             // gaps of 1.1 make 6.6 units, against three gaps of 3.0, or 9, in the case refused as
             // too tall.
             f.second = level({{"🐶", "🐰", "🐵", "🐭", "🐱", "🐻", "🐼"}, {"🦴", "🥕", "🍌", "🧀", "🐟", "🍯", "🎋"}}, 1.1); },
         "level002.json", 2, "columns[0].items", "3 to 6 pairs"},
        {"wrong typeItem", [](Fixture& f) { f.second["columns"][2]["typeItem"] = 2; },
         "level002.json", 2, "columns[2].typeItem", "outer items (typeItem 1)"},
        {"wrong indexColumn", [](Fixture& f) { f.second["columns"][1]["indexColumn"] = 3; },
         "level002.json", 2, "columns[1].indexColumn", "this is column 2"},
        {"countCoupleFinish of a two-column board", [](Fixture& f) { f.second["countCoupleFinish"] = 4; },
         "level002.json", 2, "countCoupleFinish", "full at 8 couples"},

        // Picture ids: exactly one partner in every other column.
        {"id twice in a column", [](Fixture& f) { item(f.second, 1, 3)["idCouple"] = 1; },
         "level002.json", 2, "columns[1].items[3].idCouple", "appears twice in column 2"},
        {"id without partner", [](Fixture& f) { item(f.second, 2, 1)["idCouple"] = 9; },
         "level002.json", 2, "columns[2].items[1].idCouple", "no partner in column 1"},
        {"id zero", [](Fixture& f) { item(f.second, 0, 0)["idCouple"] = 0; },
         "level002.json", 2, "columns[0].items[0].idCouple", "start at 1"},
        {"id not whole", [](Fixture& f) { item(f.second, 0, 0)["idCouple"] = 1.5; },
         "level002.json", 2, "columns[0].items[0].idCouple", "must be a whole number"},
        {"id past int", [](Fixture& f) { item(f.second, 0, 0)["idCouple"] = 4294967297LL; },
         "level002.json", 2, "columns[0].items[0].idCouple", "out of range"},

        // Pictures: one drawable emoji, none twice in a level.
        {"picture repeats", [](Fixture& f) { item(f.second, 1, 2)["picture"] = "🐄"; },
         "level002.json", 2, "columns[1].items[2].picture", "picture repeats within the level"},
        {"picture repeats with a selector", [](Fixture& f) {
             // Both strings show the same umbrella, but the second carries the variation selector
             // U+FE0F, so their bytes differ. The check must see through that, and it names the
             // later of the two places.
             item(f.second, 0, 3)["picture"] = "☂"; item(f.second, 2, 3)["picture"] = "☂️"; },
         "level002.json", 2, "columns[2].items[3].picture", "picture repeats within the level"},
        {"picture empty", [](Fixture& f) { item(f.second, 0, 1)["picture"] = ""; },
         "level002.json", 2, "columns[0].items[1].picture", "picture is empty"},
        {"picture is a word", [](Fixture& f) { item(f.second, 0, 1)["picture"] = "hen"; },
         "level002.json", 2, "columns[0].items[1].picture", "U+0068"},
        {"picture is two emoji", [](Fixture& f) { item(f.second, 0, 1)["picture"] = "🐔🥚"; },
         "level002.json", 2, "columns[0].items[1].picture", "exactly one emoji"},
        {"picture newer than the font", [](Fixture& f) { item(f.second, 0, 1)["picture"] = "\U0001FAE9"; },
         "level002.json", 2, "columns[0].items[1].picture", "U+1FAE9"},
        {"picture holds NUL", [](Fixture& f) { item(f.second, 0, 1)["picture"] = std::string("\0", 1); },
         "level002.json", 2, "columns[0].items[1].picture", "U+0000"},
        {"picture not text", [](Fixture& f) { item(f.second, 0, 1)["picture"] = 7; },
         "level002.json", 2, "columns[0].items[1].picture", "must be a string"},

        // Layout on the screen.
        {"spacing negative", [](Fixture& f) { f.second["spacing"] = -2.0; },
         "level002.json", 2, "spacing", "positive"},
        {"items overlap", [](Fixture& f) { f.second["spacing"] = 1.0; },
         "level002.json", 2, "spacing", "overlap"},
        {"board taller than the screen", [](Fixture& f) { f.second["spacing"] = 3.0; },
         "level002.json", 2, "spacing", "units tall"},

        // The first level is the tutorial.
        {"tutorial with three columns", [](Fixture& f) {
             // Three columns of three pairs would be accepted further on; only the first place in
             // the index makes them wrong.
             f.first = level({{"🐶", "🐰", "🐵"}, {"🦴", "🥕", "🍌"}, {"🏠", "🌱", "🌴"}}, 2.2); },
         "level001.json", 1, "countColumn", "tutorial"},
        {"tutorial with four pairs", [](Fixture& f) {
             // Four pairs are within the general range of 3 to 6 and are refused here only because
             // this is level 1.
             f.first = level({{"🐶", "🐰", "🐵", "🐭"}, {"🦴", "🥕", "🍌", "🧀"}}, 2.0); },
         "level001.json", 1, "columns[0].items", "tutorial"},
        {"tutorial is special", [](Fixture& f) { f.first = json{{"kind", "special"}}; },
         "level001.json", 1, "kind", "tutorial"},
    };
    return cases;
}

// This test reads the real assets, so adding, removing or reordering levels can break it without
// any change to the loader. The exact totals below must be updated together with the level files.
TEST(LevelValidator, AuthoredLevelsPass) {
    std::vector<LevelError> errors;
    const pl::LevelSet set = pl::loadLevelSet(kAssets + "/levels", errors);
    EXPECT_TRUE(errors.empty()) << allLines(errors);
    size_t boards = 0;
    for (const auto& entry : set.levels) {
        if (entry.kind == LevelKind::Normal) ++boards;
        else EXPECT_NE(entry.special.type, 0) << entry.file;
    }
    // 190 boards out of 240 entries leave 50 special levels.
    EXPECT_EQ(boards, 190u);
    EXPECT_EQ(set.levels.size(), 240u);
    // The play order: every special kind comes back often, and a special level never follows
    // another, with at most five boards between two of them.
    std::map<int, int> kinds;
    // Zero also stands for "no special level seen yet". That works because index 0 is the
    // tutorial, which must be a normal board.
    size_t lastSpecial = 0;
    for (size_t i = 0; i < set.levels.size(); ++i) {
        if (set.levels[i].kind != LevelKind::Special) continue;
        ++kinds[set.levels[i].special.type];
        if (lastSpecial) {
            // Neighbours in the list differ by 1, so the difference has to be at least 2.
            EXPECT_GT(i - lastSpecial, 1u) << "two special levels in a row at level " << i + 1;
            // A difference of 6 means five boards in between: specials at indices 10 and 16
            // enclose boards 11 to 15.
            EXPECT_LE(i - lastSpecial, 6u) << "a long wait for a special level before level " << i + 1;
        }
        lastSpecial = i;
    }
    // operator[] on the map yields 0 for a type that never occurred, so a missing type fails here
    // as well. Six types with seven levels each need 42 of the 50 specials.
    for (int type = 1; type <= 6; ++type) EXPECT_GE(kinds[type], 7) << "special type " << type;
    // The first five levels must be boards, so a player meets a special level at the sixth place
    // at the earliest.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(set.levels[i].kind, LevelKind::Normal) << "level " << i + 1;
    EXPECT_EQ(set.levels[0].file, "level001.json");
    EXPECT_EQ(set.levels[0].normal.countColumn, 2);
    EXPECT_EQ(set.levels[0].normal.pairCount(), 3);
}

TEST(LevelValidator, RefusesEachBrokenFixtureNamingFileLevelFieldAndRule) {
    for (const BadCase& c : badCases()) {
        // Adds the case name to each failure reported in this iteration, since all rows share the
        // same assertions.
        SCOPED_TRACE(c.name);
        // Directory and fixture are made anew for each row, so one case's damage cannot reach the
        // next.
        TempDir dir;
        Fixture f;
        c.breakIt(f);
        f.writeTo(dir);
        std::vector<LevelError> errors;
        // The returned set is ignored: what counts here is the list of errors.
        pl::loadLevelSet(dir.dir(), errors);

        const std::string file = (dir.path() / c.file).string();
        // One matching error is enough and others may stand beside it, because a single break can
        // violate several rules. Changing one id to 9, for example, also leaves the old id's
        // partners incomplete.
        const auto hit = std::find_if(errors.begin(), errors.end(), [&](const LevelError& e) {
            return e.file == file && e.level == c.level && e.field == c.field &&
                   e.rule.find(c.rule) != std::string::npos;
        });
        // ASSERT leaves the test function on a miss, since hit is dereferenced below. The
        // remaining rows are then not run.
        ASSERT_NE(hit, errors.end()) << "expected " << c.field << ": ..." << c.rule << "...\ngot:\n"
                                     << allLines(errors);
        // Builds the expected start of the line, such as "<dir>/level002.json: level 2: spacing:
        // ". With level 0 the level part drops out, giving "<dir>/index.json: levels: ".
        const std::string prefix =
            file + ": " + (c.level ? "level " + std::to_string(c.level) + ": " : "") + c.field + ": ";
        EXPECT_EQ(hit->line(), prefix + hit->rule);
    }
}

TEST(LevelValidator, AcceptsEveryShapeOfSingleEmoji) {
    // One visible emoji can be several code points, so counting them would not do: the firefighter
    // is three (man, joiner, fire engine) and the tag flag is seven. The "two emoji" case in
    // badCases() covers the opposite side.
    const std::vector<std::string> pictures = {
        "\U0001FAE8",                   // newest code point the font draws (Emoji 15.0)
        "☂",                            // text-default, no selector
        "👍🏽",                           // skin-tone modifier
        "🇫🇷",                           // flag of two regional indicators
        "#️⃣",                           // keycap
        "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", // tag flag
        "👨‍🚒",                           // ZWJ sequence
    };
    for (const std::string& p : pictures) {
        SCOPED_TRACE(p);
        TempDir dir;
        Fixture f;
        // Replaces the cow in the second level. None of the pictures in the list occurs elsewhere
        // in that level, so the repeat rule stays out of play.
        item(f.second, 0, 0)["picture"] = p;
        f.writeTo(dir);
        std::vector<LevelError> errors;
        pl::loadLevelSet(dir.dir(), errors);
        EXPECT_TRUE(errors.empty()) << allLines(errors);
    }
}

// What the board is built from: typeItem and indexColumn per column, the couples of
// a full board, and the file's item order.
TEST(LevelValidator, ParsedLevelsCarryTheBoardFields) {
    struct Case {
        json data;
        std::vector<int> typeItem;
        int countCoupleFinish;
    };
    // The level data omits typeItem and countCoupleFinish, so these are the loader's own values.
    // The couples come to pairs times (columns - 1): 3 x 1 = 3 for the tutorial and 4 x 2 = 8 for
    // three columns.
    const std::vector<Case> cases = {{tutorial(), {1, 2}, 3}, {threeColumns(), {1, 2, 1}, 8}};
    for (const Case& c : cases) {
        TempDir dir;
        Fixture f;
        // The level under test goes second, because the first place accepts only a tutorial. Using
        // the tutorial board twice is fine, as pictures must differ only within one level.
        f.second = c.data;
        f.writeTo(dir);
        std::vector<LevelError> errors;
        const pl::LevelSet set = pl::loadLevelSet(dir.dir(), errors);
        // These ASSERTs guard the indexing below: after a refused level, set.levels[1] might not
        // exist.
        ASSERT_TRUE(errors.empty()) << allLines(errors);
        ASSERT_EQ(set.levels.size(), 2u);
        const pl::NormalLevelData& lvl = set.levels[1].normal;
        // The column count, 2 or 3, tells the two cases apart in a failure message.
        SCOPED_TRACE(lvl.countColumn);
        ASSERT_EQ(lvl.columns.size(), c.typeItem.size());
        EXPECT_EQ(lvl.countColumn, static_cast<int>(c.typeItem.size()));
        EXPECT_EQ(lvl.countCoupleFinish, c.countCoupleFinish);
        EXPECT_DOUBLE_EQ(lvl.spacing, c.data["spacing"].get<double>());
        for (size_t col = 0; col < lvl.columns.size(); ++col) {
            // indexColumn counts from 1, while col counts from 0.
            EXPECT_EQ(lvl.columns[col].indexColumn, static_cast<int>(col) + 1);
            EXPECT_EQ(lvl.columns[col].typeItem, c.typeItem[col]);
            const json& items = c.data["columns"][col]["items"];
            ASSERT_EQ(lvl.columns[col].items.size(), items.size());
            for (size_t k = 0; k < items.size(); ++k) {
                // Comparing position by position also proves that the loader keeps the file's item
                // order.
                EXPECT_EQ(lvl.columns[col].items[k].picture, items[k]["picture"].get<std::string>());
                EXPECT_EQ(lvl.columns[col].items[k].idCouple, items[k]["idCouple"].get<int>());
            }
        }
    }
}

// A valid sorting level (three rows of two) and a valid question level (two questions of
// two pictures and an answer); each special case below breaks one in one way.
json sortingLevel() {
    // The two lists run in parallel: picture i belongs to the row idItemSpecial[i]. Ids 1, 1, 2,
    // 2, 3, 3 fill the three slots with two pictures each, so each row has its question picture
    // and one left to sort.
    return {{"kind", "special"}, {"type", 1}, {"title", "Sort them"}, {"countSlot", 3},
            {"iconItemSpecial", {"🐟", "🐙", "🐦", "🦜", "🍎", "🍌"}}, {"idItemSpecial", {1, 1, 2, 2, 3, 3}},
            {"spacingLeft", 0.75}};
}
json questionLevel() {
    // Each question owns countItemQuestion pictures plus one answer: 2 + 1 = 3, and two questions
    // make the six entries. idItem gives the question of the picture at the same position.
    return {{"kind", "special"}, {"type", 2}, {"title", "Which one?"}, {"countQuestion", 2},
            {"countItemQuestion", 2}, {"countItemHozi", 2}, {"spacingItemQuestion", 0.2},
            {"spacingItemAnswer", 1.5}, {"sprIconItem", {"🍎", "🍌", "🍇", "🐶", "🐱", "🐰"}},
            {"idItem", {1, 1, 1, 2, 2, 2}}};
}

TEST(LevelValidator, RefusesBrokenSpecialLevelsNamingFieldAndRule) {
    struct Case {
        const char* name;
        json level;
        std::function<void(json&)> breakIt;
        std::string field, rule;
    };
    // Each row starts from a valid special level and breaks it through the json itself, not
    // through a Fixture. The file and level are the same for all rows, so only field and rule are
    // listed.
    const std::vector<Case> cases = {
        {"no type", sortingLevel(), [](json& j) { j.erase("type"); }, "type", "required field is missing"},
        {"unknown type", sortingLevel(), [](json& j) { j["type"] = 9; }, "type", "unknown special type 9"},
        {"unknown field", sortingLevel(), [](json& j) { j["rows"] = 3; }, "rows", "unknown field"},
        {"row past the last slot", sortingLevel(), [](json& j) { j["idItemSpecial"][5] = 4; }, "idItemSpecial[5]",
         "it must be 1 to 3"},
        {"row without a question picture", sortingLevel(), [](json& j) { j["idItemSpecial"] = {1, 1, 2, 2, 1, 2}; },
         "idItemSpecial", "row 3 has no picture"},
        {"a picture without its row", sortingLevel(), [](json& j) { j["idItemSpecial"].erase(5); },
         "idItemSpecial", "each picture needs its row"},
        {"row wider than the screen", sortingLevel(),
         [](json& j) {
             j["iconItemSpecial"] = {"🐟", "🐙", "🐦", "🦜", "🍎", "🍌", "🦀", "🐬", "🐳"};
             // Row 1 gets ids at positions 0, 1, 6, 7 and 8, which makes five pictures, while rows
             // 2 and 3 keep two. Both lists hold nine entries, so their lengths still agree.
             j["idItemSpecial"] = {1, 1, 2, 2, 3, 3, 1, 1, 1};
         },
         "idItemSpecial", "row 1 has 5 pictures; a row holds at most 4"},
        {"nothing left to sort", sortingLevel(),
         [](json& j) {
             j["iconItemSpecial"] = {"🐟", "🐦", "🍎"};
             // Each row has its one question picture and no second one, so the rows themselves are
             // valid but the player would have nothing to do.
             j["idItemSpecial"] = {1, 2, 3};
         },
         "iconItemSpecial", "nothing is left to sort"},
        {"same picture twice", sortingLevel(), [](json& j) { j["iconItemSpecial"][3] = "🐦\uFE0F"; },
         "iconItemSpecial[3]", "repeats within the level (also at iconItemSpecial[2])"},
        {"two emoji in one picture", sortingLevel(), [](json& j) { j["iconItemSpecial"][0] = "🐟🐟"; },
         "iconItemSpecial[0]", "exactly one emoji"},
        {"question with two answers", questionLevel(), [](json& j) { j["idItem"][2] = 2; }, "idItem",
         "question 2 has 4 pictures"},
        {"question id past the last", questionLevel(), [](json& j) { j["idItem"][0] = 3; }, "idItem[0]",
         "it must be 1 to 2"},
        {"more question pictures than the layout holds", questionLevel(),
         [](json& j) { j["countItemQuestion"] = 4; }, "countItemQuestion", "it must be 1 to 3"},
        {"answer row wider than the screen", questionLevel(),
         [](json& j) {
             // Four questions with one picture and one answer each need 4 x 2 = 8 pictures, which
             // the lists below supply, so the counts stay valid and the width is what fails.
             j["countQuestion"] = 4;
             j["countItemQuestion"] = 1;
             j["sprIconItem"] = {"🍎", "🍓", "🐶", "🐹", "🚗", "🚂", "⚽", "🏀"};
             j["idItem"] = {1, 1, 2, 2, 3, 3, 4, 4};
             // This is the same spacing as in the valid level. Two answers span one gap of 1.5,
             // but four span three gaps, or 4.5 units.
             j["spacingItemAnswer"] = 1.5;
         },
         "spacingItemAnswer", "wider than the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Fixture f;
        // The table is const, so the damage is done to a copy.
        json broken = c.level;
        c.breakIt(broken);
        // The special level comes third, after two valid boards, which is why level 3 is expected
        // below.
        f.index = json{{"levels", {"level001.json", "level002.json", "bonus.json"}}};
        f.raw = {{"bonus.json", broken.dump()}};
        f.writeTo(dir);
        std::vector<LevelError> errors;
        pl::loadLevelSet(dir.dir(), errors);
        const std::string file = (dir.path() / "bonus.json").string();
        const auto hit = std::find_if(errors.begin(), errors.end(), [&](const LevelError& e) {
            return e.file == file && e.level == 3 && e.field == c.field && e.rule.find(c.rule) != std::string::npos;
        });
        // EXPECT is enough here because hit is not dereferenced, so the remaining cases still run
        // after a miss.
        EXPECT_NE(hit, errors.end()) << "expected " << c.field << ": ..." << c.rule << "...\ngot:\n" << allLines(errors);
    }
    // The unbroken levels must pass, otherwise the refusals above could come from the base data
    // and not from the edit.
    for (const json& good : {sortingLevel(), questionLevel()}) {
        TempDir dir;
        Fixture f;
        // level002.json is still written but not listed, so this also shows that an extra file in
        // the directory is no error.
        f.index = json{{"levels", {"level001.json", "bonus.json"}}};
        f.raw = {{"bonus.json", good.dump()}};
        f.writeTo(dir);
        std::vector<LevelError> errors;
        pl::loadLevelSet(dir.dir(), errors);
        EXPECT_TRUE(errors.empty()) << allLines(errors);
    }
}

TEST(LevelValidator, KeepsIndexOrderAndPassesSpecialEntriesThrough) {
    TempDir dir;
    Fixture f;
    // The special level stands between the two boards, so a loader that grouped levels by kind or
    // sorted them by file name would fail the checks below.
    f.index = json{{"levels", {"level001.json", "bonus.json", "level002.json"}}};
    f.raw = {{"bonus.json", sortingLevel().dump()}};
    f.writeTo(dir);
    std::vector<LevelError> errors;
    const pl::LevelSet set = pl::loadLevelSet(dir.dir(), errors);
    ASSERT_TRUE(errors.empty()) << allLines(errors);
    ASSERT_EQ(set.levels.size(), 3u);
    EXPECT_EQ(set.levels[0].file, "level001.json");
    EXPECT_EQ(set.levels[1].file, "bonus.json");
    EXPECT_EQ(set.levels[1].kind, LevelKind::Special);
    EXPECT_EQ(set.levels[1].special.type, 1);
    // Objects are compared by content, so the layout of the text does not matter, but a dropped or
    // altered field does.
    EXPECT_EQ(set.levels[1].special.doc, sortingLevel()) << "the builder reads the whole file";
    EXPECT_EQ(set.levels[2].file, "level002.json");
    // Three columns show that the data of the second board, and not only its file name, landed
    // behind the special level.
    EXPECT_EQ(set.levels[2].normal.countColumn, 3);
}

} // namespace
