// The special levels' look and timing come from levels/special.json alone: an edited value
// reaches the controller of every special level of its kind.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/EditedContent.hpp"
#include "content/SceneBuilder.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/World.hpp"
#include "special/SpecialFrame.hpp"
#include "special/loadLevelSpecialType1.hpp"
#include "special/loadLevelSpecialType2.hpp"
#include "special/loadLevelSpecialType3.hpp"
#include "special/loadLevelSpecialType5.hpp"
#include "special/loadLevelSpecialType6.hpp"

namespace {

using testing_support::allComponents;
using testing_support::field;
using testing_support::Seen;

// A member of the frame's timing, on every controller of each of the kinds.
template <class... Kinds>
std::vector<Seen> timing(double (*get)(const special::FrameTiming&)) {
    return {Seen([get](pl::World& w) {
        std::vector<double> out;
        for (Kinds* c : allComponents<Kinds>(w)) out.push_back(get(c->timing));
        return out;
    })...};
}

struct Reach {
    const char* key;        // of special.json
    double value;           // its edited value, which no other key is given
    std::vector<Seen> seen; // what every controller holds
};

TEST(SpecialLevelTypes, EditedSpecialValuesReachEveryLevelOfTheirKind) {
    using T1 = loadLevelSpecialType1;
    using T2 = loadLevelSpecialType2;
    using T3 = loadLevelSpecialType3;
    using T5 = loadLevelSpecialType5;
    using T6 = loadLevelSpecialType6;
    using Timing = special::FrameTiming;
    // The finding levels show no hand, and the memory level's hand pulses by its own timing.
    const Reach reaches[] = {
        {"winDelay", 1.4, timing<T1, T2, T3, T5, T6>([](const Timing& t) -> double { return t.winDelay; })},
        {"handDelay", 0.35, timing<T1, T2, T3, T5>([](const Timing& t) -> double { return t.handDelay; })},
        {"handSeconds", 1.9, timing<T1, T2, T3>([](const Timing& t) -> double { return t.handSeconds; })},
        {"type1PlacedScale", 0.55, {field<T1>([](const T1& c) -> double { return c.itemScale; })}},
        {"type2FadeSeconds", 0.7, {field<T2>([](const T2& c) -> double { return c.fadeSeconds; })}},
        {"type2AnswerSortingOrder", 4, {field<T2>([](const T2& c) -> double { return c.answerSortingOrder; })}},
        {"type5PressScale", 0.85, {field<T5>([](const T5& c) -> double { return c.pressScale; })}},
        {"type5PressSeconds", 0.15, {field<T5>([](const T5& c) -> double { return c.pressSeconds; })}},
        {"type5RestScale", 0.65, {field<T5>([](const T5& c) -> double { return c.restScale; })}},
        {"type5RestSeconds", 0.2, {field<T5>([](const T5& c) -> double { return c.restSeconds; })}},
        {"type5PairSeconds", 0.45, {field<T5>([](const T5& c) -> double { return c.pairSeconds; })}},
        {"type5MismatchSeconds", 0.8, {field<T5>([](const T5& c) -> double { return c.mismatchSeconds; })}},
        {"type5FlipSeconds", 0.18, {field<T5>([](const T5& c) -> double { return c.flipSeconds; })}},
        {"type5HandPulseScale", 0.95, {field<T5>([](const T5& c) -> double { return c.handPulseScale; })}},
        {"type5HandPulseSeconds", 0.75, {field<T5>([](const T5& c) -> double { return c.handPulseSeconds; })}},
        {"type6RevealSeconds", 0.3, {field<T6>([](const T6& c) -> double { return c.revealSeconds; })}},
    };

    testing_support::EditedContent content("pairline-special-look");
    content.edit("levels/special.json", [&](nlohmann::json& look) {
        for (const Reach& r : reaches) {
            // A whole value is written as one, for the fields that take only whole numbers.
            const auto whole = static_cast<long long>(r.value);
            look[r.key] = whole == r.value ? nlohmann::json(whole) : nlohmann::json(r.value);
        }
    });
    pl::World world;
    ASSERT_NO_FATAL_FAILURE(content.build(world));

    for (const Reach& r : reaches)
        for (const auto& seen : r.seen) {
            const std::vector<double> values = seen(world);
            ASSERT_GT(values.size(), 3u) << r.key;
            for (double v : values) EXPECT_FLOAT_EQ(static_cast<float>(v), static_cast<float>(r.value)) << r.key;
        }
}

} // namespace
