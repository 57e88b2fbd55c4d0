// Every test process runs on empty config and data folders of its own: the settings file and
// the ad key of whoever runs the tests never change what a scene does, and no test (nor a game
// it starts) reads or writes the real save.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "TempDir.hpp"

namespace {

class IsolatedUserDirs : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<testing_support::TempDir>("pairline-home");
        std::filesystem::create_directories(dir_->path() / "config");
        std::filesystem::create_directories(dir_->path() / "data");
        setenv("XDG_CONFIG_HOME", (*dir_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (*dir_ / "data").c_str(), 1);
        unsetenv("PAIRLINE_AD_NETWORK_A_KEY");
    }
    void TearDown() override { dir_.reset(); }

private:
    std::unique_ptr<testing_support::TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new IsolatedUserDirs);

} // namespace
