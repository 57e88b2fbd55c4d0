// Start-up of one game: store, world, scene, load.
#include "GameSession.hpp"

#include <filesystem>
#include <cstdio>

#include "SessionContent.hpp"
#include "content/SceneBuilder.hpp"
#include "platform/system/Log.hpp"

namespace app {

// Brings a game up in two halves and then runs it frame by frame. The Config constructor makes the
// store, the world and the scene without a backend; start hands over the audio and loads the
// world. frame may be called only after start, which sets the backend pointer it uses.
GameSession::GameSession(const Config& config, pl::Backend& backend) : GameSession(config) { start(backend); }

GameSession::GameSession(const Config& config) {
    if (!config.dataDir.empty()) {
        std::string path = (std::filesystem::path(config.dataDir) / "pairline.db").string();
        store_ = pl::KeyValueStore::open(path);
        // Said once, when the session starts; the lobby says it too.
        if (!store_->saving())
            storeNotice_ = "pairline: progress won't be saved this time: " + store_->notSavedReason() + " (" + path + ")\n";
    }
    if (!store_) store_ = pl::KeyValueStore::openInMemory();
    world_ = std::make_unique<pl::World>(store_.get(), nullptr, config.seed);
    if (config.clock) world_->clock().fix(*config.clock);
    auto data = loadSessionContent(config, error_);
    built_ = data && content::buildScene(*world_, std::move(data), error_);
}

bool GameSession::start(pl::Backend& backend) {
    backend_ = &backend;
    if (!storeNotice_.empty()) std::fputs(storeNotice_.c_str(), stderr);
    if (!built_) return false;
    world_->setAudio(&backend.audio());
    world_->load();
    ok_ = true;
    return true;
}

// quit runs only for a world that start has loaded. The world holds a plain pointer to the store,
// so it is destroyed here while the store still exists.
GameSession::~GameSession() {
    if (world_ && ok_) world_->quit();
    world_.reset();
}

bool GameSession::frame() {
    pl::InputSample in = backend_->poll();
    if (in.quit) return false;
    world_->step(in, backend_->frameTime());
    backend_->present(world_->drawList());
    return true;
}

} // namespace app
