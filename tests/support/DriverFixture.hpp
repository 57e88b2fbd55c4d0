// The real game behind the headless driver, as a script author plays it: launches on memory or
// on a save folder of the test's own, commands that must succeed, and the state they read.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/sdl/HeadlessBackend.hpp"

namespace testing_support {

// A folder of the test's own under the temporary directory, removed with it: parallel runs
// never share saved data.
class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary directory");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class DriverFixture : public ::testing::Test {
protected:
    using json = nlohmann::json;

    pl::HeadlessBackend backend;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::HeadlessDriver> driver;

    // A launch of the game (an empty dataDir keeps the store in memory); called again, it is a
    // restart on the same saved data. On failure the driver stays null.
    void launch(uint64_t seed, const std::string& dataDir = "") {
        close();
        app::GameSession::Config c;
        c.dataDir = dataDir;
        c.assetsDir = PAIRLINE_SOURCE_ASSETS;
        c.seed = seed;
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
};

} // namespace testing_support
