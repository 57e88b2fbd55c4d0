// The special levels' look and timing come from levels/special.json alone: an edited value
// reaches the controller of every special level of its kind. A snapshot's special levels are
// decoded only when built, and build as the files' do.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "../support/EditedContent.hpp"
#include "../support/SourceContent.hpp"
#include "content/ContentSnapshot.hpp"
#include "content/SceneBuilder.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/World.hpp"
#include "platform/system/Log.hpp"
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

// Every object under o with its components, one line each: what building a level made.
void made(const pl::GameObject* o, const std::string& at, std::vector<std::string>& out) {
    std::string line = at + o->name() + (o->activeSelf() ? "" : " (off)") + ":";
    for (const auto& c : o->components()) line += std::string(" ") + typeid(*c).name();
    out.push_back(line);
    for (const pl::GameObject* child : o->children()) made(child, at + o->name() + "/", out);
}

// What each special level holds once built, in play order (empty for a level left unbuilt).
std::vector<std::vector<std::string>> specialLevelsBuilt(std::shared_ptr<const content::GameData> data) {
    pl::World world;
    std::string error;
    EXPECT_TRUE(content::buildScene(world, std::move(data), error)) << error;
    const auto loaders = allComponents<loadLevels>(world);
    std::vector<std::vector<std::string>> out;
    if (loaders.size() != 1 || !loaders[0]->prepareLevel) return out;
    for (pl::GameObject* level : loaders[0]->posLevelNormal->children()) {
        if (level->tag != "LevelSpecial") continue;
        loaders[0]->prepareLevel(level);
        level->build(); // what its first show makes
        out.emplace_back();
        for (const pl::GameObject* child : level->children()) made(child, "", out.back());
        for (const auto& c : level->components()) out.back().push_back(typeid(*c).name());
    }
    return out;
}

TEST(SpecialLevelTypes, ASnapshotKeepsSpecialLevelsPackedUntilBuiltAndTheyBuildAsTheFilesDo) {
    const auto files = std::make_shared<const content::GameData>(testing_support::sourceContent());
    std::string error;
    const auto back =
        content::readContentSnapshot(content::writeContentSnapshot(*files), "pairline.snapshot", error);
    ASSERT_TRUE(back) << error;
    size_t special = 0;
    for (const pl::LevelEntry& level : back->levels.levels) {
        if (level.kind != pl::LevelKind::Special) continue;
        ++special;
        EXPECT_TRUE(level.special.doc.is_null()) << level.file << " was decoded on reading the snapshot";
        EXPECT_FALSE(level.special.packed.empty()) << level.file;
    }
    ASSERT_GT(special, 3u);

    const auto fromFiles = specialLevelsBuilt(files);
    ASSERT_EQ(fromFiles.size(), special);
    for (const auto& level : fromFiles) EXPECT_GT(level.size(), 3u) << "every shipped special level builds";
    EXPECT_EQ(specialLevelsBuilt(back), fromFiles);
}

TEST(SpecialLevelTypes, ASpecialLevelWhoseBytesAreNotMessagePackIsLeftEmptyAndLogged) {
    auto data = std::make_shared<content::GameData>(testing_support::sourceContent());
    size_t broken = 0;
    while (data->levels.levels[broken].kind != pl::LevelKind::Special) ++broken;
    pl::SpecialLevelData& level = data->levels.levels[broken].special;
    // 0xc1 is the one byte MessagePack never uses.
    level = {level.type, {}, "\xc1"};
    pl::Log::clear();
    const auto built = specialLevelsBuilt(data);
    ASSERT_GT(built.size(), 1u);
    EXPECT_TRUE(built[0].empty()) << "the broken level is left as a level of no known type is";
    for (size_t i = 1; i < built.size(); ++i) EXPECT_FALSE(built[i].empty()) << "the others still build";
    const std::string says = "special level " + std::to_string(broken + 1) + " (" +
                             data->levels.levels[broken].file + ") cannot be shown: its file is not MessagePack";
    bool logged = false;
    for (const std::string& line : pl::Log::recent()) logged |= line == "error: " + says;
    EXPECT_TRUE(logged) << says;
}

} // namespace
