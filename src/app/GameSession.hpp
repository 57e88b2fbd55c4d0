// One running game: the save store, the world with the authored scene, and the frame step.
// Shared by the desktop loop and the headless driver so both run the same game.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/system/Backend.hpp"
#include "platform/system/Clock.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/scene/World.hpp"

namespace app {

class GameSession {
public:
    struct Config {
        std::string dataDir;   // empty: keep the store in memory
        std::string assetsDir;
        uint64_t seed = 0;
        std::optional<pl::DateTime> clock; // set: the local clock, fixed there before the scene is built
    };
    // Opens the store and builds the scene; on failure ok() is false and error() says why.
    GameSession(const Config& config, pl::Backend& backend);
    ~GameSession();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // One frame: input from the backend, the world's step, the frame presented.
    bool frame();
    pl::World& world() { return *world_; }
    pl::KeyValueStore& store() { return *store_; }
    pl::Backend& backend() { return backend_; }

private:
    pl::Backend& backend_;
    std::unique_ptr<pl::KeyValueStore> store_;
    std::unique_ptr<pl::World> world_;
    bool ok_ = false;
    std::string error_;
};

} // namespace app
