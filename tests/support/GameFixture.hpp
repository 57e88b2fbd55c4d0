// A test fixture that builds the real authored scene on an in-memory store with a fixed
// seed and clock, and drives it frame by frame like a player would.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/SceneBuilder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIElement.hpp"
#include "platform/scene/World.hpp"

namespace testing_support {

class GameFixture : public ::testing::Test {
protected:
    std::unique_ptr<pl::KeyValueStore> store = pl::KeyValueStore::openInMemory();
    std::unique_ptr<pl::World> world;
    bool makeAhead = false;           // make the parts kept for their first show before load
    std::function<void()> afterFrame; // runs after every frame the fixture steps

    // Builds and loads the scene; call after seeding the store (and the clock) as the case needs.
    void launch(uint64_t seed = 7, pl::DateTime now = {2026, 3, 14, 10, 0, 0}) {
        world = std::make_unique<pl::World>(store.get(), nullptr, seed);
        world->clock().fix(now);
        std::string error;
        ASSERT_TRUE(content::buildScene(*world, PAIRLINE_SOURCE_ASSETS, error)) << error;
        if (makeAhead) world->buildDeferred();
        world->load();
        frames(1);
    }
    // Tears the world down and launches again on the same store: a restart of the app.
    void restart(uint64_t seed = 7) {
        pl::DateTime now = world->clock().now();
        world.reset();
        launch(seed, now);
    }
    void TearDown() override { world.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->step(pending_, 1.0 / 60);
            pending_ = {pending_.pointerDown, false, false, pending_.pointer};
            if (afterFrame) afterFrame();
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    void press(pl::Vec2 screen) { pending_ = {true, true, false, screen}; frames(1); }
    void move(pl::Vec2 screen) { pending_.pointer = screen; frames(1); }
    void release() { pending_.pointerDown = false; pending_.releasedThisFrame = true; frames(1); }
    void tapAt(pl::Vec2 screen) { press(screen); release(); }
    // Taps the centre of a UI element found by its scene path; fails the test if absent.
    void tap(const std::string& path) {
        pl::GameObject* o = world->find(path);
        ASSERT_NE(o, nullptr) << "no object at " << path;
        auto* el = o->getComponent<pl::UIElement>();
        ASSERT_NE(el, nullptr) << path << " is not a UI element";
        tapAt(el->screenRect().center);
    }
    pl::Vec2 worldToScreen(pl::Vec3 p) const { return world->camera().worldToScreen(p); }
    pl::GameObject* obj(const std::string& path) const { return world->find(path); }
    std::string textOf(const std::string& path) const {
        auto* o = world->find(path);
        auto* t = o ? o->getComponent<pl::Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }

private:
    pl::InputSample pending_;
};

} // namespace testing_support
