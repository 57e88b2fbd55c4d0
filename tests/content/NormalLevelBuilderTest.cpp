// A board's look and timing come from levels/board.json alone: an edited value reaches the board
// controller and the hints of every normal level.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/TempDir.hpp"
#include "board/GameManager1.hpp"
#include "board/hintNormal.hpp"
#include "content/SceneBuilder.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/World.hpp"

namespace {

namespace fs = std::filesystem;

template <class T>
std::vector<T*> all(pl::World& w) {
    std::vector<T*> out;
    for (pl::GameObject* root : w.roots()) root->getComponentsInChildren<T>(out, true);
    return out;
}

template <class T>
std::function<std::vector<double>(pl::World&)> field(double (*get)(const T&)) {
    return [get](pl::World& w) {
        std::vector<double> out;
        for (T* t : all<T>(w)) out.push_back(get(*t));
        return out;
    };
}

struct Reach {
    const char* key;   // of board.json
    double value;      // its edited value, which no other key is given
    std::function<std::vector<double>(pl::World&)> seen; // what every instance holds
};

TEST(NormalLevelBuilder, EditedBoardValuesReachEveryBoard) {
    const Reach reaches[] = {
        {"zoomSeconds", 0.33, field<GameManager1>([](const GameManager1& b) -> double { return b.zoomSeconds; })},
        {"showPanelDelay", 1.7, field<GameManager1>([](const GameManager1& b) -> double { return b.showPanelDelay; })},
        {"lineZ", -1.25, field<GameManager1>([](const GameManager1& b) -> double { return b.lineZ; })},
        {"wrongDash", 0.45, field<GameManager1>([](const GameManager1& b) -> double { return b.wrongDash; })},
        {"wrongMarkSize", 0.65, field<GameManager1>([](const GameManager1& b) -> double { return b.wrongMarkSize; })},
        {"wrongOutline", 0.05, field<GameManager1>([](const GameManager1& b) -> double { return b.wrongOutline; })},
        {"firstHintDelay", 0.6, field<hintNormal>([](const hintNormal& h) -> double { return h.firstHintDelay; })},
        {"handSeconds", 2.25, field<hintNormal>([](const hintNormal& h) -> double { return h.handSeconds; })},
        {"handZ", -3.5, field<hintNormal>([](const hintNormal& h) -> double { return h.handZ; })},
    };
    testing_support::TempDir tmp("pairline-board-look");
    const fs::path dir = tmp.path() / "assets";
    fs::copy(PAIRLINE_SOURCE_ASSETS, dir, fs::copy_options::recursive);
    nlohmann::json look;
    std::ifstream(dir / "levels/board.json") >> look;
    for (const Reach& r : reaches) look[r.key] = r.value;
    std::ofstream(dir / "levels/board.json") << look.dump(2);

    pl::World world;
    std::string error;
    ASSERT_TRUE(content::buildScene(world, dir.string(), error)) << error;
    const auto loaders = all<loadLevels>(world);
    ASSERT_EQ(loaders.size(), 1u);
    ASSERT_TRUE(loaders[0]->prepareLevel);
    // Boards are made when first played: make them all.
    for (pl::GameObject* level : loaders[0]->posLevelNormal->children()) loaders[0]->prepareLevel(level);

    for (const Reach& r : reaches) {
        const std::vector<double> seen = r.seen(world);
        ASSERT_GT(seen.size(), 100u) << r.key;
        for (double v : seen) EXPECT_FLOAT_EQ(static_cast<float>(v), static_cast<float>(r.value)) << r.key;
    }
    // The hint's line sits where the board draws its lines.
    for (hintNormal* h : all<hintNormal>(world)) EXPECT_FLOAT_EQ(h->lineZ, -1.25f);
}

} // namespace
