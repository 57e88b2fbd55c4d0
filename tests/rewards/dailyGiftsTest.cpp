// The calendar's tuning file: the authored one reads, and each broken field is refused by name.
#include "rewards/dailyGifts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/SceneBuilder.hpp"
#include "platform/scene/World.hpp"

namespace {

// Feeds the calendar's amounts to the reader as a file, as plain text and as part of a whole scene
// build. The reader fills an object the caller owns and reports a failure by returning false with
// an error text, so the tests check the result, the message and the object together.
TEST(DailyGifts, TheAuthoredFileGivesSevenDays) {
    dailyGifts g;
    std::string error;
    ASSERT_TRUE(dailyGifts::read(std::string(PAIRLINE_SOURCE_ASSETS) + "/daily.json", g, error)) << error;
    EXPECT_EQ(g.countGifDaily.size(), 7u);
    EXPECT_EQ(g.countDay, 0);
}

TEST(DailyGifts, BrokenDataIsRefusedWithTheFieldAndRule) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"countGifDaily\": [1, 2, 3]}", "countGifDaily: must list exactly 7"},
        {"{\"countGifDaily\": [1, 2, 3, 4, 5, 6, 7, 8]}", "countGifDaily: must list exactly 7"},
        {"{\"countGifDaily\": [1, 2, 0, 4, 5, 6, 7]}", "countGifDaily[2]"},
        {"{\"countGifDaily\": [1, 2, 3, 4, 5, 6, 2.5]}", "countGifDaily[6]"},
        {"{\"countGifDaily\": [1, 2, 3, 4, 5, 6, 99999999999]}", "countGifDaily[6]"},
        {"{\"countGifDaily\": [1, 2, 3, 4, 5, 6, 7], \"countDay\": -5}", "countDay"},
        {"{\"countGifDaily\": [1, 2, 3, 4, 5, 6, 7], \"countDay\": \"10\"}", "countDay"},
    };
    // The lists with a bad entry are seven long, so they pass the length rule and the message must
    // name the entry, counted from zero: the 0 in third place gives countGifDaily[2]. 99999999999
    // does not fit a 32-bit int.
    for (const Case& c : cases) {
        dailyGifts g;
        // Neither the default 0 nor a value from the cases, so any write before the refusal would
        // show.
        g.countDay = 42;
        std::string error;
        EXPECT_FALSE(dailyGifts::readText(c.text, g, error)) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(g.countDay, 42) << "a refused file leaves the tuning as it was";
    }
    dailyGifts g;
    std::string error;
    EXPECT_FALSE(dailyGifts::read("/nonexistent/daily.json", g, error));
    EXPECT_NE(error.find("/nonexistent/daily.json"), std::string::npos);
}

TEST(DailyGifts, TheSceneRefusesToStartOnABrokenFileAndSaysWhichOne) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and clearing the folder first drops what an
    // aborted run with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("pairline-daily-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(PAIRLINE_SOURCE_ASSETS, dir, fs::copy_options::recursive);
    std::ofstream(dir / "daily.json") << "{\"countGifDaily\": [1, 2, 3]}";
    pl::World world;
    std::string error;
    EXPECT_FALSE(content::buildScene(world, dir.string(), error));
    EXPECT_NE(error.find("daily.json: countGifDaily"), std::string::npos) << error;
    fs::remove_all(dir);
}

} // namespace
