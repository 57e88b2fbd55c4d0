// The calendar through the headless driver, as a player over three days would meet it:
// claim on one date, restart the game on the same date, claim again on the next.
#include <gtest/gtest.h>

#include "../support/DriverFixture.hpp"

namespace {

using nlohmann::json;

class DailyDriverTest : public testing_support::DriverFixture {
protected:
    testing_support::TempDir dataDir{"pairline-daily-driver"};

    void SetUp() override { start(); }
    // A launch of the game on the same saved data.
    void start() { launch(5, dataDir.path().string()); }
    // Opens the calendar from the lobby at the given local time.
    void openAt(const std::string& when) {
        run("clock set " + when);
        if (run("where Canvas/panelMenuDaily")["active"] == true) run("tappath Canvas/panelMenuDaily/btnBack");
        run("tappath Canvas/panelLobby/btnDaily");
        run("seconds 1.2");
    }
    bool claimShown() { return run("where Canvas/panelMenuDaily/btnNhanQua")["active"] == true; }
    json stored() { return run("state")["state"]["stored"]; }
};

TEST_F(DailyDriverTest, ClaimRestartAndClaimAgainOnTheNextDate) {
    openAt("2026-03-14 09:00:00");
    ASSERT_TRUE(claimShown());
    run("tappath Canvas/panelMenuDaily/btnNhanQua");
    EXPECT_EQ(stored()["countDayDaily"], "1");
    EXPECT_EQ(stored()["countHint"], "2");
    EXPECT_EQ(stored()["timeDailySave"], "2026:03:14");
    EXPECT_EQ(run("state")["state"]["labels"]["Canvas/panelMenuDaily/countDown/txtCountDown"],
              "Next gift in 14:59:59");

    start();
    openAt("2026-03-14 21:00:00");
    EXPECT_FALSE(claimShown()) << "one gift per date, restart or not";

    start();
    openAt("2026-03-15 08:00:00");
    ASSERT_TRUE(claimShown());
    run("tappath Canvas/panelMenuDaily/btnNhanQua");
    EXPECT_EQ(stored()["countDayDaily"], "2");
    EXPECT_EQ(stored()["countHint"], "4");
    EXPECT_EQ(run("where Overlay/popupNotiGiveGif/panelNoti")["active"], true);
}

} // namespace
