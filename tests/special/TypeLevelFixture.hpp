// A small world with the loader, the result-panel switch, the sound player and the player
// record around one special level built by hand, so a case shows the pieces it plays with.
// The level is the container's only child and the loader plays it as the player's level.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/LevelRig.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "shell/Audiomanager.hpp"
#include "special/SpecialFrame.hpp"

namespace type_level {

class TypeLevelFixture : public ::testing::Test {
protected:
    // The frame's timing the cases count on (the scene builder sets it from the data): the win
    // panel 1 s after the solving move, the hand 0.1 s after the start, 1.5 s each way.
    static constexpr special::FrameTiming kTiming{1.0, 0.1, 1.5f};

    std::unique_ptr<pl::KeyValueStore> store = pl::KeyValueStore::openInMemory();
    pl::RecordingAudioOutput audio;
    std::unique_ptr<pl::World> world;
    loadLevels* loader = nullptr;
    hideShowPanel* results = nullptr;
    pl::GameObject* level = nullptr; // inactive until play()

    // A fresh world with its managers and an empty, inactive special level to fill.
    void makeWorld(uint64_t seed = 5) {
        pageViewLevels::resetReplay();
        world = std::make_unique<pl::World>(store.get(), &audio, seed);
        pl::World& w = *world;
        const testing_support::LevelRig rig = testing_support::buildLevelRig(w);
        loader = rig.loader;
        results = rig.results;
        loader->handTutorial->addComponent<pl::SpriteRenderer>()->sprite = "@hand";
        level = w.create("level", loader->posLevelNormal, false);
        level->tag = "LevelSpecial";
    }
    // Loads the world (tutorial flags as given) and plays the level through the loader.
    void play(int tutorialFlags = 1) {
        world->load();
        for (auto [key, field] : {std::pair{"isTutorialType3", &getSetInfoPlayer::isTutorialType3},
                                  {"isTutorialType4", &getSetInfoPlayer::isTutorialType4},
                                  {"isTutorialType5", &getSetInfoPlayer::isTutorialType5}})
            getSetInfoPlayer::setInt(key, tutorialFlags, *field);
        getSetInfoPlayer::setInt("levelPlayer", 0, getSetInfoPlayer::levelPlayer);
        frames(1);
        loader->loadGameLevels();
        frames(1);
    }
    void TearDown() override { world.reset(); }

    pl::GameObject* item(pl::GameObject* parent, const std::string& name, pl::Vec3 at, const std::string& sprite) {
        pl::GameObject* o = world->create(name, parent);
        o->localPosition = at;
        o->addComponent<pl::SpriteRenderer>()->sprite = sprite;
        o->addComponent<pl::BoxCollider2D>()->size = {0.9f, 0.9f};
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->step(input_, 1.0 / 60);
            input_.pressedThisFrame = input_.releasedThisFrame = false;
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    pl::Vec2 screen(pl::Vec3 p) const { return world->camera().worldToScreen(p); }
    void press(pl::Vec3 p) { input_ = {true, true, false, screen(p)}; frames(1); }
    void moveTo(pl::Vec3 p) { input_.pointer = screen(p); frames(1); }
    void release() { input_.pointerDown = false; input_.releasedThisFrame = true; frames(1); }
    void tap(pl::Vec3 p) { press(p); release(); }
    void tap(const pl::GameObject* o) { tap(o->position()); }
    // Presses on from, moves there in a few steps and releases.
    void drag(pl::Vec3 from, pl::Vec3 to) {
        press(from);
        for (int s = 1; s <= 4; ++s) moveTo(from + (to - from) * (s / 4.0f));
        release();
    }

    bool winShown() const { return results->panelWin->activeSelf(); }
    // Win sequences run so far: each plays the win particles once.
    int wins() const { return loader->particleWin->playCount(); }
    std::string effect() const { return audio.channel(pl::AudioChannel::Effect).clip; }
    int storedInt(const std::string& key) const { return store->getInt(key); }

private:
    pl::InputSample input_;
};

} // namespace type_level
