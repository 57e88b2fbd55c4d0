// A returning player through the headless driver: the level menu opens on the page of the
// current level, a swipe shows the first page, a tapped early level is replayed (pausing on
// the way to switch the music off), and its win moves the replay on but not the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/DriverFixture.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

using nlohmann::json;

const std::string kMenu = "Canvas/panelMenuLevel";

class LevelSelectDriverTest : public testing_support::DriverFixture {
protected:
    // Holds both the save the driver starts from and the screenshot taken during the run.
    testing_support::TempDir dir{"pairline-levelselect"};

    // The save has to be written before launch, because the driver is started on this same folder.
    // The inner block ends the life of the local store first, so the test isn't still holding it
    // when the driver starts.
    void SetUp() override {
        {
            auto store = pl::KeyValueStore::open(dir / "pairline.db");
            ASSERT_TRUE(store);
            // Progress counts from zero: 14 shows as "Level 15" and falls on the second page of
            // twelve, which covers 12 to 23.
            store->setInt("levelPlayer", 14);
        }
        launch(1, dir.path().string());
    }

    void tapPoint(const json& p) { run("tap " + std::to_string(p[0].get<double>()) + " " + std::to_string(p[1].get<double>())); }
    // The level buttons on the screen, in reading order.
    std::vector<json> levelButtonsShown() {
        std::vector<json> out;
        // A named copy of the array, so the loop doesn't depend on how long the result of state()
        // lives.
        const json buttons = state()["buttons"];
        for (auto& b : buttons) {
            std::string p = b["path"];
            double x = b["center"][0];
            // Buttons of other pages can be listed too. Pages sit 1080 apart, so the centre's x
            // tells which ones are on the screen.
            if (p.find("/levelPages/") != std::string::npos && x > 0 && x < 1080) out.push_back(b);
        }
        // Rows first, then left to right within a row. The exact comparison relies on buttons of
        // one row reporting the same y.
        std::sort(out.begin(), out.end(), [](const json& a, const json& b) {
            double ay = a["center"][1], by = b["center"][1], ax = a["center"][0], bx = b["center"][0];
            return ay != by ? ay < by : ax < bx;
        });
        return out;
    }
};

TEST_F(LevelSelectDriverTest, ReturningPlayerSwipesBackReplaysLevelThreeAndKeepsTheirProgress) {
    run("seconds 1");
    closeDailyIfOpen();
    run("tappath Canvas/panelLobby/btnLevels");
    run("seconds 1");
    EXPECT_EQ(label(kMenu + "/moveUp/txtPage"), "Page 2");
    EXPECT_EQ(label(kMenu + "/levelPill/txtLevelNow"), "Level 15");
    std::vector<json> shown = levelButtonsShown();
    ASSERT_EQ(shown.size(), 12u);
    int open = 0;
    for (auto& b : shown) open += b["interactable"].get<bool>() ? 1 : 0;
    EXPECT_EQ(open, 3) << "levels 13 and 14 played, 15 current, the rest locked";

    // The finger goes 460 to the right, about 0.43 of the 1080 page width and so past the fifth
    // that turns a page.
    run("drag 300 940 760 940");
    run("seconds 1");
    EXPECT_EQ(label(kMenu + "/moveUp/txtPage"), "Page 1");
    // Read again because the swipe moved the buttons; the earlier centres belong to page 2.
    shown = levelButtonsShown();
    ASSERT_EQ(shown.size(), 12u);
    for (auto& b : shown) EXPECT_TRUE(b["interactable"].get<bool>());
    run("screenshot " + (dir / "menu.png"));

    // Index 2 in reading order is the third level, so the replay state and the board below are
    // both expected to report 2.
    tapPoint(shown[2]["center"]);
    run("frames 5");
    json game = state()["game"];
    EXPECT_TRUE(game["replay"]["isPlayFromPageView"].get<bool>());
    EXPECT_EQ(game["replay"]["levelFromPageView"], 2);
    ASSERT_TRUE(game["level"].is_object());
    EXPECT_EQ(game["level"]["index"], 2);

    run("tappath Canvas/panelGamePlay/hud/btnPause");
    run("seconds 1");
    run("tappath Canvas/panelGamePlay/popupPause/panelPause/btnMusic");
    EXPECT_EQ(state()["stored"]["isMuteMusic"], "1");
    run("tappath Canvas/panelGamePlay/popupPause/panelPause/btnResume");
    run("frames 2");

    playBoard(true);
    run("seconds 2");
    game = state()["game"];
    EXPECT_EQ(game["replay"]["levelFromPageView"], 3) << "the replay moves on";
    // The replayed level 2 lies below the progress of 14, so the win changes the replay number
    // alone. The stored value is checked as well as the running one.
    EXPECT_EQ(game["record"]["levelPlayer"], 14) << "progress stays where it was";
    EXPECT_EQ(state()["stored"]["levelPlayer"], "14");
}

} // namespace
