// The star flight in a small scene: icons launch from the last to the first, each vanishing
// on arrival in launch order, and a flight cut short leaves every icon reset.
#include "flow/hightLightStar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/SourceContent.hpp"
#include "platform/scene/World.hpp"

namespace {

// Builds just enough of a scene for the star: the star object at (10, 20), a target at zero scale,
// and four icons as children of the star. The fields are filled by hand before load(), so the
// component starts with its target, timing and icons in place.
class HightLightStarTest : public ::testing::Test {
protected:
    pl::World world;
    hightLightStar* star = nullptr;
    pl::GameObject* target = nullptr;

    void SetUp() override {
        pl::GameObject* o = world.create("star");
        o->localPosition = {10, 20, 0};
        star = o->addComponent<hightLightStar>();
        // The authored timing, as the scene sets it.
        const auto& tuned = testing_support::sourceContent().tuning.at("hightLightStar");
        star->timeTargetScaleIn = static_cast<float>(tuned.at("timeTargetScaleIn"));
        star->timeFlight = static_cast<float>(tuned.at("timeFlight"));
        star->delayLaunchGap = tuned.at("delayLaunchGap");
        target = world.create("target");
        target->localPosition = {300, 400, 0};
        target->localScale = {0, 0, 0};
        star->posEndaa = target;
        // The icons get no position of their own, so each rests at the star's (10, 20), the point
        // the tests compare against.
        for (int i = 0; i < 4; ++i) star->iconStarLight.push_back(world.create("icon" + std::to_string(i), o));
        world.load();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step({}, 1.0 / 60);
    }
    // One digit per icon with index 0 on the left, so "1110" means that icon3 has gone.
    std::string shownIcons() const {
        std::string s;
        for (auto* icon : star->iconStarLight) s += icon->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(HightLightStarTest, LaunchesLastFirstAndIconsVanishInLaunchOrder) {
    EXPECT_EQ(hightLightStar::Instance, star);
    EXPECT_EQ(shownIcons(), "0000");
    star->runHightLight();
    EXPECT_EQ(shownIcons(), "1111");
    frames(1);
    EXPECT_NE(star->iconStarLight[3]->position().x, 10.0f) << "the last icon leaves first";
    EXPECT_EQ(star->iconStarLight[0]->position().x, 10.0f);
    std::vector<std::string> seen{shownIcons()};
    // Two seconds of frames. Only a changed pattern is recorded, so the list holds the order of
    // arrivals, not their timing; two icons landing in one frame would leave a pattern out.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (shownIcons() != seen.back()) seen.push_back(shownIcons());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1111", "1110", "1100", "1000", "0000"}));
    EXPECT_FLOAT_EQ(target->localScale.x, 1.0f);

    star->runHightLight();
    frames(20);
    // The second flight is cut after a third of a second, and the 60 frames that follow would
    // expose a launch still pending.
    star->gameObject()->SetActive(false);
    frames(60);
    EXPECT_EQ(shownIcons(), "0000");
    for (auto* icon : star->iconStarLight) {
        EXPECT_EQ(icon->position().x, 10.0f);
        EXPECT_EQ(icon->position().y, 20.0f);
    }
}

} // namespace
