// A new player through the headless driver: Play, follow the tutorial hand on level 1 to a
// win, and the win panel one second after the last line.
#include <gtest/gtest.h>

#include "../support/DriverFixture.hpp"

namespace {

using BoardDriver = testing_support::DriverFixture;

TEST_F(BoardDriver, NewPlayerFollowsTheTutorialHandToAWin) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    auto board = [&] {
        nlohmann::json b = run("state")["state"]["game"]["board"];
        EXPECT_FALSE(b.is_null());
        EXPECT_FALSE(b.contains("invariantBroken")) << b.value("invariantBroken", "");
        return b;
    };
    auto screen = [](const nlohmann::json& b, const std::string& path) {
        for (const auto& it : b["items"])
            if (it["path"] == path)
                return std::to_string(it["position"]["screenX"].get<float>()) + " " +
                       std::to_string(it["position"]["screenY"].get<float>());
        ADD_FAILURE() << "no item " << path;
        return std::string("0 0");
    };

    run("seconds 1");
    run("tappath Canvas/panelMenuDaily/btnBack"); // the calendar opens by itself for a new player
    run("seconds 1");
    run("tappath Canvas/panelLobby/btnPlay");
    run("seconds 0.5");

    nlohmann::json b = board();
    const int pairs = b["countCoupleFinish"];
    for (int pair = 0; pair < pairs; ++pair) {
        ASSERT_TRUE(b.contains("hint")) << "the hand shows pair " << pair + 1;
        const std::string from = b["hint"][0], to = b["hint"][1];
        run("drag " + screen(b, from) + " " + screen(b, to) + " 10");
        b = board();
        ASSERT_EQ(b["couples"], pair + 1);
    }
    EXPECT_TRUE(b["isWin"].get<bool>());
    for (const auto& l : b["lines"]) EXPECT_NE(l["color"][1].get<float>(), 0.0f) << "no red line on a win";

    auto winShown = [&] { return run("where Overlay/panelWin").value("active", false); };
    run("seconds 0.9");
    EXPECT_FALSE(winShown());
    run("seconds 0.2");
    EXPECT_TRUE(winShown());
}

} // namespace
