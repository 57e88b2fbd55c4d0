// The calendar through the headless driver, as a player over three days would meet it:
// claim on one date, restart the game on the same date, claim again on the next.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class DailyDriverTest : public ::testing::Test {
protected:
    fs::path dataDir = fs::temp_directory_path() / ("pairline-daily-driver-" + std::to_string(::getpid()));
    pl::HeadlessBackend backend;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::HeadlessDriver> driver;

    void SetUp() override {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        start();
    }
    void TearDown() override {
        driver.reset();
        session.reset();
        fs::remove_all(dataDir);
    }
    // A launch of the game on the same saved data.
    void start() {
        driver.reset();
        session.reset();
        app::GameSession::Config c;
        c.assetsDir = PAIRLINE_SOURCE_ASSETS;
        c.dataDir = dataDir.string();
        c.seed = 5;
        session = std::make_unique<app::GameSession>(c, backend);
        ASSERT_TRUE(session->ok()) << session->error();
        driver = std::make_unique<app::HeadlessDriver>(*session, backend);
    }
    json run(const std::string& line) {
        json r = driver->execute(line);
        EXPECT_EQ(r["ok"], true) << line << " -> " << r.dump();
        return r;
    }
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
