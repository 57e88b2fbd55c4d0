// What the menu buttons and the pause panel ask of the level flow: play the current level,
// leave the game screen, and the word that the hint button found no hint to spend. The level
// loader sits above the shell in the layers, so the shell knows it only by this face; the
// loader publishes itself here when it publishes its instance.
#pragma once
#include "platform/scene/Event.hpp"

class LevelPlay {
public:
    static inline LevelPlay* published = nullptr;
    // Raised when the hint button finds no hint to spend: the shop opens on it.
    static inline pl::Event noHintToUse;

    virtual ~LevelPlay() = default;
    virtual void loadGameLevels() = 0; // the current level (or the replayed one), from its start
    virtual void outGamePlay() = 0;    // the level is taken off the screen
};
