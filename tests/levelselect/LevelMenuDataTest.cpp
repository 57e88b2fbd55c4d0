// The level menu's tuning file: a broken one refuses the scene with a message that names
// the file and the field, rather than a grid that divides by zero or overflows its pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/SceneBuilder.hpp"
#include "platform/scene/World.hpp"

namespace fs = std::filesystem;

namespace {

TEST(LevelMenuData, BrokenTuningRefusesTheSceneNamingTheField) {
    fs::path dir = fs::temp_directory_path() / ("pairline-levelselect-data-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(PAIRLINE_SOURCE_ASSETS), dir, fs::copy_options::recursive);
    nlohmann::json good;
    std::ifstream(dir / "levelselect.json") >> good;
    struct Case {
        const char* change; // JSON pointer set to the value below; empty: the whole file is `value`
        const char* value;
        const char* named;
    } cases[] = {
        {"", "not json", "levelselect.json"},
        {"", "{}", "levelGrid: required field is missing"},
        {"/levelGrid/countBtnOnePage", "0", "countBtnOnePage"},
        {"/levelGrid/countBtnOnePage", "12.5", "countBtnOnePage"},
        {"/levelGrid/countBtnOnePage", "13", "countBtnOnePage"}, // more than 3 x 4 cells
        {"/levelGrid/cellSize", "[210]", "cellSize"},
        {"/pageSwiper/percentThreshold", "\"a fifth\"", "percentThreshold"},
        {"/pageSwiper/easing", "0", "easing"},
        {"/pause/scaleHidden", "0", "scaleHidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + " = " + c.value);
        {
            std::ofstream out(dir / "levelselect.json");
            if (!*c.change) out << c.value;
            else {
                nlohmann::json j = good;
                j[nlohmann::json::json_pointer(c.change)] = nlohmann::json::parse(c.value);
                out << j.dump();
            }
        }
        pl::World w;
        std::string error;
        EXPECT_FALSE(content::buildScene(w, dir.string(), error));
        EXPECT_NE(error.find("levelselect.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    std::ofstream(dir / "levelselect.json") << good.dump();
    pl::World w;
    std::string error;
    EXPECT_TRUE(content::buildScene(w, dir.string(), error)) << error;
    fs::remove_all(dir);
}

} // namespace
