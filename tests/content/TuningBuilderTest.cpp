// The behaviours' timing, scales and angles come from assets/tuning.json: an edited value
// reaches every instance, and a broken file refuses the scene naming the file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/SceneBuilder.hpp"
#include "flow/eventBtnNext.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/panelWin.hpp"
#include "platform/scene/World.hpp"
#include "../support/EditedContent.hpp"
#include "rewards/eventCountDownTime.hpp"
#include "rewards/eventDaily.hpp"
#include "rewards/eventOnlineGame.hpp"
#include "rewards/eventShop.hpp"
#include "shell/eventPanelLobbly.hpp"

namespace fs = std::filesystem;

namespace {

using testing_support::allComponents;

class TuningFile : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("pairline-tuning-" + std::to_string(::getpid()));
    nlohmann::json good;

    void SetUp() override {
        fs::remove_all(dir);
        fs::copy(fs::path(PAIRLINE_SOURCE_ASSETS), dir, fs::copy_options::recursive);
        std::ifstream(dir / "tuning.json") >> good;
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(dir / "tuning.json") << text; }
};

TEST_F(TuningFile, EditedValueReachesEveryInstance) {
    nlohmann::json j = good;
    j["hightLightStar"]["timeFlight"] = 0.9;
    j["eventBtnNext"]["delayEnable"] = 2.5;
    j["eventOnlineGame"]["angleMarkTilt"] = -35;
    j["eventShop"]["scaleClosed"] = 0.7;
    j["eventCountDownTime"]["timeRemaining"] = 4;
    write(j.dump());
    pl::World w;
    std::string error;
    ASSERT_TRUE(content::buildScene(w, dir.string(), error)) << error;
    w.buildDeferred(); // the panels made on first show are tuned as they are made
    const auto stars = allComponents<hightLightStar>(w);
    ASSERT_GE(stars.size(), 2u); // the win panel's flight and the calendar's
    for (auto* s : stars) EXPECT_EQ(s->timeFlight, 0.9f);
    const auto buttons = allComponents<eventBtnNext>(w);
    ASSERT_FALSE(buttons.empty());
    for (auto* b : buttons) EXPECT_EQ(b->delayEnable, 2.5);
    const auto gifts = allComponents<eventOnlineGame>(w);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->angleMarkTilt, -35.0f);
    // The shop's offer starts its first opening from the tuned scale, not a copy of the default.
    const auto shops = allComponents<eventShop>(w);
    ASSERT_EQ(shops.size(), 1u);
    ASSERT_NE(shops[0]->product, nullptr);
    EXPECT_EQ(shops[0]->scaleClosed, 0.7f);
    EXPECT_EQ(shops[0]->product->localScale.x, 0.7f);
    const auto countdowns = allComponents<eventCountDownTime>(w);
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_EQ(countdowns[0]->timeRemaining, 4.0f);
}

TEST_F(TuningFile, BrokenFileRefusesTheSceneNamingTheField) {
    struct Case {
        const char* change; // JSON pointer set to `value`; empty: the whole file is `value`
        const char* value;
        const char* named;
    } cases[] = {
        {"", "{ nope", "JSON"},
        {"/panelLose", "null", "panelLose"},
        {"/eventShop/timeOpen", "\"one second\"", "eventShop.timeOpen"},
        {"/eventDaily/delayHighlight", "-0.1", "eventDaily.delayHighlight"},
        {"/panelWin/speedBar", "0", "panelWin.speedBar"}, // the bar would never fill
        {"/showGifOnline/scaleClosed", "[0.2]", "showGifOnline.scaleClosed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + " = " + c.value);
        if (!*c.change) write(c.value);
        else {
            nlohmann::json j = good;
            j[nlohmann::json::json_pointer(c.change)] = nlohmann::json::parse(c.value);
            write(j.dump());
        }
        pl::World w;
        std::string error;
        EXPECT_FALSE(content::buildScene(w, dir.string(), error));
        EXPECT_NE(error.find("tuning.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // A field the file lacks is refused too, not left at a silent default.
    nlohmann::json j = good;
    j["eventPanelGameplay"].erase("delayPanel");
    write(j.dump());
    pl::World w;
    std::string error;
    EXPECT_FALSE(content::buildScene(w, dir.string(), error));
    EXPECT_NE(error.find("eventPanelGameplay.delayPanel"), std::string::npos) << error;
}

} // namespace
