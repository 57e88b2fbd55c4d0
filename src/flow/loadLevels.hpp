// The level loader of the gameplay screen: keeps exactly one level of the container active,
// replays it, and owns the controls every level shares (hint and skip buttons, hint counter,
// tutorial hand and line, win particles, the input block and the two level-kind events).
#pragma once
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"
#include "shell/LevelPlay.hpp"

class loadLevels : public pl::Component, public LevelPlay {
public:
    static loadLevels* instanceLoadlevel; // set before the first frame

    int allLevel = 0; // playable levels, at most the container's children
    pl::Text* txtLevel = nullptr;
    pl::GameObject* handTutorial = nullptr;
    pl::GameObject* lineTutorial = nullptr; // carries a LineRenderer
    pl::GameObject* btnHint = nullptr;      // its click calls hintGame(false)
    pl::ParticleSystem* particleWin = nullptr;
    pl::GameObject* posLevelNormal = nullptr; // the level container, levels in play order
    // Fills a level of the container before it is first shown, while it is still inactive:
    // boards are made when played, so the levels not played cost no objects. Null when every
    // level is complete from the start.
    std::function<void(pl::GameObject* level)> prepareLevel;
    pl::Text* txtCountHint = nullptr;
    pl::GameObject* btnSkip = nullptr;
    bool isBlockEvent = false; // while true, board presses are ignored
    pl::Event activeLevelNormal;
    pl::Event activeLevelSpecial;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void loadGameLevels() override;
    void outGamePlay() override;
    void reloadLevel();
    void hintGame(bool isHintFirst);
    void ActiveUIHint();
    void ActiveLevelNormal();
    void ActiveLevelSpecial();

    // Rewrites txtCountHint from the player record (a negative stored count shows 0).
    void refreshCountHint();
    pl::GameObject* currentLevel() const { return levelNow; }

private:
    pl::GameObject* levelNow = nullptr; // the level loadGameLevels activated last
    pl::Event::Id joinNormal_ = 0, joinSpecial_ = 0, joinHints_ = 0;
};
