// The whole game from the keyboard alone, through the driver's `key` command: Escape closes
// each panel (and pauses a board, and does nothing in the lobby), Enter presses the default
// button, the arrows walk the focus ring over the pictures of level 1 to a win and over the
// level menu, whose pages PageDown / PageUp turn.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../support/DriverFixture.hpp"

namespace {

using nlohmann::json;

class KeyboardDriverTest : public testing_support::DriverFixture {
protected:
    json key(const std::string& name) { return run("key " + name); }
    json shown() { return state()["shown"]; }
    bool overlay(const std::string& path) { return run("where Overlay/" + path).value("active", false); }
    static std::pair<float, float> at(const json& point) { return {point[0].get<float>(), point[1].get<float>()}; }

    // Walks the ring to the stop centred at `to` with the arrows only; false if it never gets there.
    bool walkTo(std::pair<float, float> to) {
        json f = key("tab"); // brings the ring out where it is not yet
        for (int step = 0; step < 40; ++step) {
            if (!f.contains("focusAt")) return false;
            const auto [x, y] = at(f["focusAt"]);
            const float dx = to.first - x, dy = to.second - y;
            if (std::fabs(dx) < 2 && std::fabs(dy) < 2) return true;
            f = key(std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? "right" : "left") : (dy > 0 ? "down" : "up"));
        }
        return false;
    }
    std::pair<float, float> centreOf(const std::string& path) { return at(run("where " + path)["center"]); }
};

TEST_F(KeyboardDriverTest, LevelOneTheLevelMenuAndEveryPanelByKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    run("seconds 2");
    ASSERT_EQ(shown(), json::array({"panelMenuDaily"})) << "a new player's calendar opens by itself";
    key("escape");
    run("seconds 1");
    ASSERT_EQ(shown(), json::array({"panelLobby"}));
    key("escape");
    run("seconds 1");
    EXPECT_EQ(shown(), json::array({"panelLobby"})) << "Escape in the lobby does nothing";

    // Enter presses PLAY; the arrows and Enter join each picture with its partner.
    key("enter");
    run("seconds 1");
    ASSERT_EQ(shown(), json::array({"panelGamePlay"}));
    json board = state()["game"]["board"];
    std::map<int, std::map<int, std::pair<float, float>>> items; // column -> couple id -> centre
    for (const auto& it : board["items"])
        items[it["indexColumn"]][it["idCouple"]] = {it["position"]["screenX"], it["position"]["screenY"]};
    ASSERT_EQ(items.size(), 2u);
    int joined = 0;
    for (const auto& [id, left] : items[1]) {
        ASSERT_TRUE(walkTo(left)) << "picture " << id << " of the left column";
        key("enter");
        run("frames 2");
        ASSERT_TRUE(walkTo(items[2][id])) << "its partner";
        key("enter");
        run("frames 2");
        EXPECT_EQ(state()["game"]["board"]["couples"], ++joined);
    }
    EXPECT_TRUE(state()["game"]["board"]["isWin"].get<bool>());
    run("seconds 3");
    ASSERT_TRUE(overlay("panelWin"));
    key("enter"); // NEXT
    run("seconds 1");
    EXPECT_FALSE(overlay("panelWin"));
    EXPECT_EQ(state()["game"]["record"]["levelPlayer"], 1) << "level 2 is in play";

    // On a board Escape pauses; in the pause panel it resumes; HOME is reached by the arrows.
    const std::string pause = "Canvas/panelGamePlay/popupPause";
    key("escape");
    run("seconds 1");
    EXPECT_TRUE(run("where " + pause).value("active", false)) << "Escape pauses the board";
    key("escape");
    run("seconds 1");
    EXPECT_FALSE(run("where " + pause).value("active", false)) << "and closes the pause panel";
    key("escape");
    run("seconds 1");
    ASSERT_TRUE(walkTo(centreOf(pause + "/panelPause/btnHome")));
    key("enter");
    run("seconds 1");
    ASSERT_EQ(shown(), json::array({"panelLobby"}));

    // Every panel of the lobby opens with Enter on its button and closes with Escape.
    for (const char* name : {"btnDaily", "btnSetting", "btnLevels"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(walkTo(centreOf(std::string("Canvas/panelLobby/") + name)));
        key("enter");
        run("seconds 1.5");
        EXPECT_NE(shown(), json::array({"panelLobby"}));
        key("escape");
        run("seconds 1.5");
        EXPECT_EQ(shown(), json::array({"panelLobby"}));
    }
    ASSERT_TRUE(walkTo(centreOf("Canvas/panelLobby/btnShop")));
    key("enter");
    run("seconds 1.5");
    EXPECT_TRUE(overlay("panelMenuShop"));
    key("escape");
    run("seconds 1.5");
    EXPECT_FALSE(overlay("panelMenuShop"));

    // The level menu: the arrows go from level 1 to level 2, the page keys turn the page.
    ASSERT_TRUE(walkTo(centreOf("Canvas/panelLobby/btnLevels")));
    key("enter");
    run("seconds 1.5");
    ASSERT_EQ(shown(), json::array({"panelMenuLevel"}));
    std::vector<std::pair<float, float>> levels;
    const json buttons = state()["buttons"];
    for (const auto& b : buttons) {
        const std::string p = b["path"];
        if (p.substr(p.rfind('/') + 1).starts_with("btnLevel#") && b["interactable"] == true) levels.push_back(at(b["center"]));
    }
    ASSERT_GE(levels.size(), 2u) << "level 1 to replay and level 2 to play";
    ASSERT_TRUE(walkTo(levels[0]));
    const json right = key("right");
    ASSERT_TRUE(right.contains("focusAt"));
    EXPECT_EQ(at(right["focusAt"]), levels[1]) << "Right goes on to the next level";
    const std::string pages = "Canvas/panelMenuLevel/moveUp/pageArea/levelPages";
    const float first = centreOf(pages).first;
    key("pagedown");
    run("seconds 1");
    EXPECT_LT(centreOf(pages).first, first - 500) << "PageDown shows the next page";
    key("pageup");
    run("seconds 1");
    EXPECT_NEAR(centreOf(pages).first, first, 1) << "PageUp comes back";
    ASSERT_TRUE(walkTo(levels[0]));
    key("enter");
    run("seconds 1");
    EXPECT_EQ(shown(), json::array({"panelGamePlay"})) << "Enter on level 1 replays it";
}

} // namespace
