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
        // Set: the content comes from this snapshot, checked when it was made, and assetsDir
        // is not read.
        std::string snapshotPath;
        uint64_t seed = 0;
        std::optional<pl::DateTime> clock; // set: the local clock, fixed there before the scene is built
    };
    // Opens the store, builds the scene and starts it on the backend; on failure ok() is false
    // and error() says why.
    GameSession(const Config& config, pl::Backend& backend);
    // The half that needs no backend, so it may run on another thread (the desktop builds the
    // scene while its window opens): the store and the built scene, not yet loaded.
    explicit GameSession(const Config& config);
    // The other half, on the thread that runs the frames: the world gets the backend's audio
    // and loads. False when building failed.
    bool start(pl::Backend& backend);
    ~GameSession();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // One frame: input from the backend, the world's step, the frame presented.
    bool frame();
    pl::World& world() { return *world_; }
    pl::KeyValueStore& store() { return *store_; }
    pl::Backend& backend() { return *backend_; }

private:
    pl::Backend* backend_ = nullptr; // set by start()
    std::unique_ptr<pl::KeyValueStore> store_;
    std::unique_ptr<pl::World> world_;
    bool built_ = false;
    bool ok_ = false;
    std::string error_;
    std::string storeNotice_; // said when the session starts
};

} // namespace app
