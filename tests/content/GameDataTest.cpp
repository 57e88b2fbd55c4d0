// Every content file is read and checked once, strictly: one break in any file of assets/ gives
// its line from the content check, and the same line refuses the game's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../support/TempDir.hpp"
#include "content/GameData.hpp"
#include "content/SceneBuilder.hpp"
#include "content/checkContent.hpp"
#include "platform/scene/World.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the game's content with one file edited.
struct ContentCopy {
    // Must stay declared before dir, whose initialiser calls tmp.path(); members are initialised
    // in order of declaration.
    testing_support::TempDir tmp{"pairline-content"};
    fs::path dir = tmp.path() / "assets";

    // Each copy is a whole tree of its own, so tests can break or delete files without touching
    // the source assets or each other. A failed copy throws and ends the test there.
    ContentCopy() { fs::copy(PAIRLINE_SOURCE_ASSETS, dir, fs::copy_options::recursive); }
    // Throws if the file doesn't hold valid JSON, so a file already broken with write can't go
    // through edit afterwards.
    json read(const std::string& file) const {
        json j;
        std::ifstream(dir / file) >> j;
        return j;
    }
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    // Sets the value at a JSON pointer, or removes the key there when value is empty.
    void edit(const std::string& file, const std::string& pointer, const std::optional<std::string>& value) const {
        // The value is JSON text, so a string carries its own quotes: "\"wide\"" sets a string,
        // "1" a number. Assigning through the pointer adds a key that isn't there, which is how
        // the unknown-field rows work. Removal goes through the parent and erases by name, so it
        // suits object keys, not array elements.
        json j = read(file);
        const json::json_pointer at(pointer);
        if (value) j[at] = json::parse(*value);
        else j[at.parent_pointer()].erase(at.back());
        write(file, j.dump(2));
    }
    std::string path(const std::string& file) const { return (dir / file).string(); }
};

// One edit to one file and the complaint it must cause. Unlike a fragment, line is compared whole.
struct Break {
    const char* file;
    const char* pointer;          // in the file
    std::optional<std::string> value; // nothing: the key is removed
    const char* line;             // what follows "FILE: " in the check's line
};

// Each row breaks a single rule, such as a wrong type, a missing or unknown key, a wrong count or
// a value out of range, because the test accepts exactly one line. The position in a message may
// count from 1 and from 0 at once: /levels/0 is reported as "level 1: levels[0]".
const Break kBreaks[] = {
    // The level order and a level.
    {"levels/index.json", "/levels/0", "\"nowhere.json\"",
     "level 1: levels[0]: names \"nowhere.json\", which does not exist in the level directory"},
    {"levels/level002.json", "/spacing", "\"wide\"", "level 2: spacing: must be a number"},
    {"levels/level002.json", "/shade", "1", "level 2: shade: unknown field"},
    {"levels/pictures.json", "/pictures", "[]", "pictures: must be an object of picture: plain name"},
    {"levels/pictures.json", "/chains", std::nullopt, "chains: required field is missing"},
    {"levels/pictures.json", "/lookAlike", "{}", "lookAlike: must be a list of lists of pictures"},
    {"levels/pictures.json", "/lookAlike/0", "\"🐶\"", "lookAlike[0]: must be a list of pictures"},
    {"levels/pictures.json", "/colours", "{}", "colours: unknown field"},
    // The look and timing of boards and special levels.
    {"levels/board.json", "/itemScale", std::nullopt, "itemScale: required field is missing"},
    {"levels/board.json", "/columnX3", "[-2, 2]", "columnX3: holds 2 numbers; it must hold 3"},
    {"levels/board.json", "/glow", "0.5", "glow: unknown field"},
    {"levels/special.json", "/type1RowWidth", std::nullopt, "type1RowWidth: required field is missing"},
    {"levels/special.json", "/type3ShadowAlpha", "1.5", "type3ShadowAlpha: is 1.5; it must be between 0 and 1"},
    {"levels/special.json", "/type2AnswerSortingOrder", "2.5", "type2AnswerSortingOrder: must be a whole number"},
    // Ranks, the calendar, the gift and the shop.
    {"ranks.json", "/ranks/0/icon", "\"x\"", "ranks[0].icon: picture holds U+0078, which is no emoji of the packaged font (Emoji 15.0)"},
    {"ranks.json", "/ranks/0/giveStarRankUp", std::nullopt, "ranks[0].giveStarRankUp: required field is missing"},
    {"ranks.json", "/expMin", "-1", "expMin: is -1; it must be 0 to 1000000"},
    {"daily.json", "/countGifDaily", "[1, 2, 3]", "countGifDaily: holds 3 entries; it must hold 7"},
    {"daily.json", "/countGifDaily/2", "0", "countGifDaily[2]: is 0; it must be 1 to 1000"},
    {"daily.json", "/countDay", "\"10\"", "countDay: must be a whole number"},
    {"rewards.json", "/onlineGift/countTimeOnline", "0", "onlineGift.countTimeOnline: is 0; it must be between 1 and 86400"},
    {"rewards.json", "/shop/countXHint/0", "1.5", "shop.countXHint[0]: must be a whole number"},
    {"rewards.json", "/shop/extra", "[]", "shop.extra: unknown field"},
    // The level menu and the pause panel.
    {"levelselect.json", "/levelGrid/countBtnOnePage", "13",
     "levelGrid.countBtnOnePage: must be a whole number that fits the columns and rows"},
    {"levelselect.json", "/pause", std::nullopt, "pause: required field is missing"},
    // The behaviours' tuning.
    {"tuning.json", "/panelWin/speedBar", "0", "panelWin.speedBar: must be above 0"},
    {"tuning.json", "/eventShop/timeOpen", "\"one second\"", "eventShop.timeOpen: must be a number"},
    {"tuning.json", "/eventDaily/delayHighlight", std::nullopt, "eventDaily.delayHighlight: required field is missing"},
};

// Carries no state; it only gives the test its Break parameter.
class ContentBreak : public ::testing::TestWithParam<Break> {};

TEST_P(ContentBreak, GivesOneLineFromTheCheckAndRefusesTheStart) {
    const Break& b = GetParam();
    ContentCopy copy;
    copy.edit(b.file, b.pointer, b.value);
    const std::string line = copy.path(b.file) + ": " + b.line;

    std::ostringstream out, err;
    EXPECT_EQ(content::checkContentCommand(copy.dir.string(), out, err), 1);
    // Equality on the whole stream also proves that one break causes no follow-on complaints. The
    // command ends its line with a newline, while the scene's error below has none.
    EXPECT_EQ(err.str(), line + "\n");
    EXPECT_EQ(out.str(), "");

    // The same broken folder now goes through the start of the game, which must refuse it in the
    // same words as the command.
    pl::World world;
    std::string error;
    EXPECT_FALSE(content::buildScene(world, copy.dir.string(), error));
    EXPECT_EQ(error, line);
}

// Makes one test per row, numbered from 0 in table order, so a failing row can be run alone.
INSTANTIATE_TEST_SUITE_P(EveryFileKind, ContentBreak, ::testing::ValuesIn(kBreaks));

TEST(GameData, EveryBrokenFileIsReportedInOnePass) {
    ContentCopy copy;
    // Written as raw text because edit can only produce valid JSON. The three breaks hit different
    // files and fail at different stages: parsing, a field's type, and opening the file.
    copy.write("daily.json", "{ nope");
    copy.edit("levels/board.json", "/lineZ", "\"front\"");
    fs::remove(copy.dir / "rewards.json");
    content::ContentErrors errors;
    EXPECT_FALSE(content::loadGameData(copy.dir.string(), errors));
    const std::string lines = content::errorLines(errors);
    // Each line is searched for on its own, so their order is left open. "(file)" takes the
    // field's place when the file as a whole is at fault.
    EXPECT_NE(lines.find(copy.path("daily.json") + ": (file): not valid JSON"), std::string::npos) << lines;
    EXPECT_NE(lines.find(copy.path("levels/board.json") + ": lineZ: must be a number"), std::string::npos) << lines;
    EXPECT_NE(lines.find(copy.path("rewards.json") + ": (file): file does not exist"), std::string::npos) << lines;
    // Exactly three: reading went on past each failure, and the untouched files added nothing.
    EXPECT_EQ(errors.size(), 3u) << lines;
}

TEST(GameData, TheGamesOwnContentPassesAndTheCheckSaysWhatItRead) {
    std::ostringstream out, err;
    EXPECT_EQ(content::checkContentCommand(PAIRLINE_SOURCE_ASSETS, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The match begins at " levels OK", so whatever the command prints before it isn't pinned
    // here.
    EXPECT_NE(out.str().find(" levels OK; levels/board.json, levels/special.json, ranks.json, daily.json, "
                             "rewards.json, levelselect.json, tuning.json OK"),
              std::string::npos)
        << out.str();
    // A levels folder stands for the assets folder around it, as --check-levels took it.
    std::ostringstream out2, err2;
    EXPECT_EQ(content::checkContentCommand(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", out2, err2), 0);
    // Identical output shows that both folders led to the same files being read, not just that
    // both passed.
    EXPECT_EQ(out2.str(), out.str());
}

} // namespace
