// Easing curves against their formulas, loops, kill, rewind and the lifetime of tweens.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace pl;

namespace {

TEST(EaseTest, CurvesMatchTheStandardFormulas) {
    const double s = 1.70158;
    struct Row {
        Ease ease;
        double (*f)(double);
    };
    static const Row rows[] = {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::OutBack, [](double t) { double u = t - 1; return 1 + (1.70158 + 1) * u * u * u + 1.70158 * u * u; }},
        {Ease::InBack, [](double t) { return (1.70158 + 1) * t * t * t - 1.70158 * t * t; }},
    };
    (void)s;
    for (const auto& r : rows)
        for (double t : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0})
            EXPECT_NEAR(evaluate(r.ease, static_cast<float>(t)), r.f(t), 1e-5) << static_cast<int>(r.ease) << " at " << t;
    EXPECT_GT(evaluate(Ease::OutBack, 0.8f), 1.0f); // overshoots
    EXPECT_LT(evaluate(Ease::InBack, 0.2f), 0.0f);  // pulls back first
}

struct TweenFixture : ::testing::Test {
    World world;
    GameObject* obj = nullptr;
    void SetUp() override {
        obj = world.create("o");
        world.load();
    }
    void run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) world.step({}, 1.0 / 60);
    }
};

TEST_F(TweenFixture, ReachesTargetAndCompletesOnce) {
    int done = 0;
    world.tweens().moveLocal(obj, {6, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; });
    run(0.5);
    EXPECT_NEAR(obj->localPosition.x, 3, 0.11);
    run(0.6);
    EXPECT_FLOAT_EQ(obj->localPosition.x, 6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(world.tweens().running(), 0);
}

TEST_F(TweenFixture, YoyoLoopsGoThereAndBack) {
    world.tweens().scale(obj, {2, 2, 2}, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    run(1.0);
    EXPECT_NEAR(obj->localScale.x, 2, 0.02);
    run(0.5);
    EXPECT_NEAR(obj->localScale.x, 1.5, 0.02);
    run(0.5);
    EXPECT_NEAR(obj->localScale.x, 1, 0.02);
    run(0.5);
    EXPECT_NEAR(obj->localScale.x, 1.5, 0.02);
    EXPECT_EQ(world.tweens().running(), 1);
    // A counted yoyo of two loops ends back where it started.
    world.tweens().kill(obj);
    obj->localScale = Vec3::one();
    world.tweens().scale(obj, {3, 3, 3}, 0.5f).setLoops(2, LoopType::Yoyo);
    run(1.2);
    EXPECT_FLOAT_EQ(obj->localScale.x, 1);
    EXPECT_EQ(world.tweens().running(), 0);
}

TEST_F(TweenFixture, KillLeavesValueRewindRestoresStart) {
    obj->localPosition = {1, 1, 0};
    world.tweens().moveLocal(obj, {5, 1, 0}, 1.0f).setEase(Ease::Linear);
    run(0.5);
    float mid = obj->localPosition.x;
    world.tweens().kill(obj);
    run(0.5);
    EXPECT_FLOAT_EQ(obj->localPosition.x, mid);
    world.tweens().moveLocal(obj, {9, 1, 0}, 1.0f);
    world.tweens().rotate(obj, {0, 0, -20}, 1.0f).setLoops(-1, LoopType::Yoyo);
    run(0.3);
    world.tweens().rewind(obj);
    EXPECT_FLOAT_EQ(obj->localPosition.x, mid);
    EXPECT_FLOAT_EQ(obj->localEuler.z, 0);
    run(0.3);
    EXPECT_FLOAT_EQ(obj->localPosition.x, mid) << "rewound tweens stay stopped";
}

TEST_F(TweenFixture, RotationTakesTheShortestWayAndTweensOutliveDeactivation) {
    obj->localEuler.z = 170;
    world.tweens().rotate(obj, {0, 0, -170}, 1.0f).setEase(Ease::Linear);
    obj->SetActive(false);
    run(0.5);
    EXPECT_NEAR(obj->localEuler.z, 180, 0.5); // through 180, not back through 0
    run(0.6);
    EXPECT_NEAR(obj->localEuler.z, 190, 1e-3);
}

TEST_F(TweenFixture, FadeAndDeathWithObject) {
    auto* sr = obj->addComponent<SpriteRenderer>();
    sr->sprite = "@circle";
    world.tweens().fade(sr, 0.0f, 1.0f).setEase(Ease::Linear);
    run(0.5);
    EXPECT_NEAR(sr->color.a, 0.5, 0.02);
    world.destroy(obj);
    EXPECT_EQ(world.tweens().running(), 0);
    run(1.0); // must not touch the freed sprite
}

} // namespace
