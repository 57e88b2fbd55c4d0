// The gift's and the shop's amounts come from assets/rewards.json; a file that breaks a rule
// stops the start with a message naming the file and the field, never a broken shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TempDir.hpp"
#include "content/SceneBuilder.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/scene/World.hpp"

namespace {

namespace fs = std::filesystem;

// Copies the real assets to a temporary folder, swaps rewards.json for the case's text or leaves
// it out, and builds the scene from that folder. Nothing else differs from the shipped set, so a
// failed build points at this one file. Each case also holds a piece of text that the error must
// contain besides the file's name.
struct DataCase {
    const char* name;
    const char* json; // null: no file at all
    const char* field;
};

class RewardsDataTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(RewardsDataTest, BadDataIsRefusedByName) {
    const DataCase& c = GetParam();
    const testing_support::TempDir tmp("pairline-rewards");
    const fs::path dir = tmp.path() / "assets";
    fs::copy(PAIRLINE_SOURCE_ASSETS, dir, fs::copy_options::recursive);
    // Removed first so that a null case really has no file; the other cases then write a new one.
    fs::remove(dir / "rewards.json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // build reads it.
    if (c.json) std::ofstream(dir / "rewards.json") << c.json;

    auto store = pl::KeyValueStore::openInMemory();
    std::string error;
    {
        // The world works on the store's raw pointer, so it lives in an inner block and ends
        // before the store does.
        pl::World world(store.get());
        EXPECT_FALSE(content::buildScene(world, dir.string(), error));
    }
    EXPECT_NE(error.find("rewards.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
}

const char* kGift = R"("onlineGift": {"countTimeOnline": 300, "countHintGif": 2})";
const std::string kNoShop = std::string("{") + kGift + "}";
// The cases keep only the c_str() pointers, so these strings must live as long as the test run,
// hence namespace scope.
const std::string kEmptyShop = std::string("{") + kGift + R"(, "shop": {"countXHint": []}})";
const std::string kZeroHints = std::string("{") + kGift + R"(, "shop": {"countXHint": [0]}})";

INSTANTIATE_TEST_SUITE_P(
    Files, RewardsDataTest,
    ::testing::Values(DataCase{"Missing", nullptr, "rewards.json"}, DataCase{"NotJson", "{ nope", "JSON"},
                      DataCase{"NoWait", R"({"onlineGift": {"countHintGif": 2}, "shop": {"countXHint": [3]}})",
                               "onlineGift.countTimeOnline"},
                      DataCase{"ZeroWait",
                               R"({"onlineGift": {"countTimeOnline": 0, "countHintGif": 2}, "shop": {"countXHint": [3]}})",
                               "onlineGift.countTimeOnline"},
                      DataCase{"FractionOfAHint",
                               R"({"onlineGift": {"countTimeOnline": 300, "countHintGif": 1.5}, "shop": {"countXHint": [3]}})",
                               "onlineGift.countHintGif"},
                      DataCase{"NoShop", kNoShop.c_str(), "shop: required field is missing"},
                      DataCase{"EmptyShopList", kEmptyShop.c_str(), "shop.countXHint"},
                      DataCase{"ZeroHintsPerVideo", kZeroHints.c_str(), "shop.countXHint[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
