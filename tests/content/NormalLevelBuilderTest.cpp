// A board's look and timing come from levels/board.json alone: an edited value reaches the board
// controller and the hints of every normal level.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/EditedContent.hpp"
#include "board/GameManager1.hpp"
#include "board/hintNormal.hpp"
#include "content/SceneBuilder.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/World.hpp"

namespace {

using testing_support::allComponents;
using testing_support::field;

struct Reach {
    const char* key;   // of board.json
    double value;      // its edited value, which no other key is given
    testing_support::Seen seen; // what every instance holds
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
    testing_support::EditedContent content("pairline-board-look");
    content.edit("levels/board.json", [&](nlohmann::json& look) {
        for (const Reach& r : reaches) look[r.key] = r.value;
    });
    pl::World world;
    ASSERT_NO_FATAL_FAILURE(content.build(world));

    for (const Reach& r : reaches) {
        const std::vector<double> seen = r.seen(world);
        ASSERT_GT(seen.size(), 100u) << r.key;
        for (double v : seen) EXPECT_FLOAT_EQ(static_cast<float>(v), static_cast<float>(r.value)) << r.key;
    }
    // The hint's line sits where the board draws its lines.
    for (hintNormal* h : allComponents<hintNormal>(world)) EXPECT_FLOAT_EQ(h->lineZ, -1.25f);
}

} // namespace
