// The managers a level plays under in a small test world: the player record, the loader, the
// result-panel switch and the sound player, with the loader's tutorial hand, buttons, win
// particles and an empty level container. Fixtures add what their levels need on top.
#pragma once
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"

namespace testing_support {

struct LevelRig {
    pl::GameObject* root = nullptr;
    loadLevels* loader = nullptr;
    hideShowPanel* results = nullptr;
    Audiomanager* sounds = nullptr; // only the win and star clips are named
};

// `beforeLoader` adds components that must sit on the managers ahead of the loader.
template <class BeforeLoader = void (*)(pl::GameObject*)>
LevelRig buildLevelRig(pl::World& w, BeforeLoader beforeLoader = [](pl::GameObject*) {}) {
    LevelRig r;
    r.root = w.create("managers");
    r.root->addComponent<getSetInfoPlayer>()->executionOrder = -90;
    beforeLoader(r.root);
    r.loader = r.root->addComponent<loadLevels>();
    r.results = r.root->addComponent<hideShowPanel>();
    pl::GameObject* audioObj = w.create("audio", r.root);
    r.sounds = audioObj->addComponent<Audiomanager>();
    r.sounds->sound = w.create("sound", audioObj)->addComponent<pl::AudioSource>();
    r.sounds->sound->channel = pl::AudioChannel::Effect;
    r.sounds->win = "Win";
    r.sounds->giveStar = "giveStar";
    r.loader->handTutorial = w.create("hand", nullptr, false);
    r.loader->btnHint = w.create("btnHint");
    r.loader->btnSkip = w.create("btnSkip", nullptr, false);
    r.loader->particleWin = w.create("particleWin")->addComponent<pl::ParticleSystem>();
    r.results->panelWin = w.create("panelWin", nullptr, false);
    r.results->panelLose = w.create("panelLose", nullptr, false);
    r.loader->posLevelNormal = w.create("levelContainer");
    return r;
}

} // namespace testing_support
