// Easing curves against their formulas, loops, kill, rewind and the lifetime of tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace pl;

namespace {

// Checks the easing function on its own, then drives tweens through a World advanced in fixed
// steps of 1/60 second and reads the results from the fields they animate. The fixture makes one
// object and loads the world before each tween test. A test starts a tween through world.tweens(),
// runs some simulated seconds and compares; tweens move only while the world is stepped, so no
// real time passes. Tolerances on mid-tween values are a little wider than one frame of movement.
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
    // At 0.8, u is -0.2, so the curve gives 1 - 2.70158 * 0.008 + 1.70158 * 0.04, about 1.046.
    // InBack at 0.2 mirrors it at about -0.046.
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
    // Rounds to whole frames, since a product such as seconds * 60 can land just under the integer
    // and truncation would then lose a frame.
    void run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) world.step({}, 1.0 / 60);
    }
};

TEST_F(TweenFixture, ReachesTargetAndCompletesOnce) {
    int done = 0;
    world.tweens().moveLocal(obj, {6, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; });
    run(0.5);
    // Six units in one second is 0.1 per frame, so 0.11 lets the value be one frame early or late.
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
    // The kill leaves the scale near 1.5, and a new tween starts from the value it finds, so the
    // start is reset to 1 here. Two loops of 0.5 s end after 1.0 s, within the 1.2 s run.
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
    // Starts from mid, about 3, not from the original 1, so mid is also what the rewind must bring
    // back.
    world.tweens().moveLocal(obj, {9, 1, 0}, 1.0f);
    world.tweens().rotate(obj, {0, 0, -20}, 1.0f).setLoops(-1, LoopType::Yoyo);
    run(0.3);
    // One call covers both tweens of the object, the endless one included.
    world.tweens().rewind(obj);
    EXPECT_FLOAT_EQ(obj->localPosition.x, mid);
    EXPECT_FLOAT_EQ(obj->localEuler.z, 0);
    run(0.3);
    EXPECT_FLOAT_EQ(obj->localPosition.x, mid) << "rewound tweens stay stopped";
}

TEST_F(TweenFixture, RotationTakesTheShortestWayAndTweensOutliveDeactivation) {
    // From 170 to -170 the short way is +20 degrees, so the angle climbs to 190 and is not wrapped
    // back to -170.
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
    // Checked before another step: destroying the object ends the tween at once, though it was
    // started on the component and not on the object.
    EXPECT_EQ(world.tweens().running(), 0);
    run(1.0); // must not touch the freed sprite
}

// A handle kept while more tweens are made (enough to move their storage) still reaches its
// own tween; once that tween is over and its slot serves a new one, the old handle misses.
TEST_F(TweenFixture, HandleOutlivesLaterTweensAndMissesOnceItsTweenIsGone) {
    TweenHandle first = world.tweens().moveLocal(obj, {6, 0, 0}, 1.0f);
    std::vector<GameObject*> others;
    for (int i = 0; i < 200; ++i) {
        others.push_back(world.create("other" + std::to_string(i)));
        // These last 5 s, longer than the 2.2 s this test runs in all, so their slots stay taken
        // and only the first tween's slot comes free.
        world.tweens().scale(others.back(), {2, 2, 2}, 5.0f);
    }
    int done = 0;
    first.setEase(Ease::Linear).onComplete([&] { ++done; });
    EXPECT_TRUE(first.alive());
    run(0.5);
    EXPECT_NEAR(obj->localPosition.x, 3, 0.11) << "the ease set after the others reached the first tween";
    run(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(first.alive());

    TweenHandle second = world.tweens().moveLocal(obj, {0, 0, 0}, 1.0f); // takes the freed slot
    int stray = 0;
    // Had these calls reached the second tween, the delay of 10 s would keep it from arriving
    // within 1.1 s, and its end would raise stray.
    first.setDelay(10).onComplete([&] { ++stray; });
    EXPECT_TRUE(second.alive());
    run(1.1);
    EXPECT_FLOAT_EQ(obj->localPosition.x, 0) << "the old handle's delay did not land on the new tween";
    EXPECT_EQ(stray, 0);

    TweenHandle killed = world.tweens().scale(obj, {3, 3, 3}, 1.0f);
    world.tweens().kill(obj);
    EXPECT_FALSE(killed.alive());
    EXPECT_FALSE(TweenHandle().alive());
    TweenHandle().setEase(Ease::Linear); // an empty handle is safe to use
}

} // namespace
