// The real game behind the headless driver, as a script author plays it: launches on memory or
// on a save folder of the test's own, commands that must succeed, and the state they read.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/system/Clock.hpp"
#include "platform/sdl/HeadlessBackend.hpp"
#include "TempDir.hpp"

namespace testing_support {

class DriverFixture : public ::testing::Test {
protected:
    using json = nlohmann::json;

    pl::HeadlessBackend backend;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::HeadlessDriver> driver;
    std::string assetsDir = PAIRLINE_SOURCE_ASSETS; // the content the game launches on

    // The local time every test starts at: the real one would bring midnight, a month's end
    // or a gift already taken today into tests at random.
    static constexpr pl::DateTime kStartClock{2026, 3, 14, 10, 0, 0};

    // A launch of the game (an empty dataDir keeps the store in memory); called again, it is a
    // restart on the same saved data, the clock going on from where it stood. On failure the
    // driver stays null.
    void launch(uint64_t seed, const std::string& dataDir = "") {
        const pl::DateTime at = session ? session->world().clock().now() : kStartClock;
        close();
        app::GameSession::Config c;
        c.dataDir = dataDir;
        c.assetsDir = assetsDir;
        c.seed = seed;
        c.clock = at;
        session = std::make_unique<app::GameSession>(c, backend);
        ASSERT_TRUE(session->ok()) << session->error();
        driver = std::make_unique<app::HeadlessDriver>(*session, backend);
    }
    // The app quits: the driver goes before the session it drives.
    void close() {
        driver.reset();
        session.reset();
    }
    void TearDown() override { close(); }

    // A command that must succeed; its answer.
    json run(const std::string& line) {
        json r = driver->execute(line);
        EXPECT_EQ(r.value("ok", false), true) << line << ": " << r.dump();
        return r;
    }
    json state() { return driver->execute("state")["state"]; }
    // The text a label shows, or a marker naming it when it is not on screen.
    std::string label(const std::string& path) {
        json l = state()["labels"];
        return l.contains(path) ? l[path].get<std::string>() : "<hidden " + path + ">";
    }
    // Joins the pictures of the board in play: rightly, or each with a wrong partner.
    void playBoard(bool right) {
        json board = state()["game"]["board"];
        ASSERT_TRUE(board.is_object()) << "no normal level in play";
        std::map<int, std::map<int, std::pair<double, double>>> at; // column -> couple id -> point
        for (auto& it : board["items"])
            at[it["indexColumn"]][it["idCouple"]] = {it["position"]["screenX"], it["position"]["screenY"]};
        for (int col = 1; at.count(col + 1); ++col) {
            std::vector<int> ids;
            for (auto& [id, p] : at[col]) ids.push_back(id);
            for (size_t i = 0; i < ids.size(); ++i) {
                int partner = right ? ids[i] : ids[(i + 1) % ids.size()];
                auto a = at[col][ids[i]], b = at[col + 1][partner];
                run("drag " + std::to_string(a.first) + " " + std::to_string(a.second) + " " +
                    std::to_string(b.first) + " " + std::to_string(b.second));
                run("frames 20");
            }
        }
    }
    // The calendar opens by itself on a day with a gift; its back button puts it away.
    void closeDailyIfOpen() {
        const json buttons = state()["buttons"];
        for (auto& b : buttons) {
            const std::string p = b["path"];
            if (p.rfind("Canvas/panelMenuDaily/", 0) == 0 && p.ends_with("btnBack")) {
                run("tappath " + p);
                run("seconds 1");
                return;
            }
        }
    }
};

} // namespace testing_support
