// The player record: the player's stored keys mirrored in static fields, and the three
// progress steps of a win (tenth-level hint bonus, win experience, level advance).
#pragma once
#include <functional>

#include "platform/scene/Event.hpp"
#include <string>

#include "platform/scene/Component.hpp"

namespace pl {
class KeyValueStore;
}

class getSetInfoPlayer : public pl::Component {
public:
    // Mirrors of the stored keys of the same names; they change only through setInt().
    static int levelPlayer; // 0-based index of the highest unlocked level
    static int expPlayer;   // percent of the current rank's bar; may pass 100 until the win panel settles it
    static int rankNow;     // index into the rank table
    static int countHint;
    static int isTutorialType1, isTutorialType2, isTutorialType3, isTutorialType4, isTutorialType5;
    static int isMuteSound, isMuteMusic;
    // Memory only, 0 at every launch.
    static int hintPlus; // hints paid by the last tenth-level bonus
    static int expAddX2; // experience of the last win

    // The number of levels, from whoever holds them (the level loader); unset, none is known.
    static std::function<int()> levelCount;
    // Raised when the hint count changes, for the labels that show it.
    static pl::Event hintsChanged;

    // Loads the record when the object is created, and resets it when its world goes.
    void Awake() override;

    // Reads every stored field from the store (absent keys give 0).
    static void loadInfo(pl::KeyValueStore* store);
    // The write rule: store value under key, then read the key back into field.
    static void setInt(const std::string& key, int value, int& field);
    // The store the record was loaded from; null before the load.
    static pl::KeyValueStore* store();

    static void giveStar();
    static void setExp();
    static void saveLevelNew();

    // A win, stored whole at the moment the level is judged won: the three steps above (and
    // whatever the caller adds inside its own group) land in one store transaction, so a
    // crash at any later moment keeps the win once. The win panel shows it afterwards from
    // lastWin.
    static void winLevel();
    struct Win {
        bool pending = false; // set by winLevel, taken by the win panel
        bool replay = false;  // a replay: no hint notice, no experience
        int levelWon = 0;     // index of the level just won (replay index in replay mode)
        int expBefore = 0;    // experience before the win, where the panel's bar starts
    };
    static Win lastWin;

    // Stored values can be out of range (an old or edited save); these are for display and
    // indexing only and never change what is stored.
    static int countHintShown();           // never below 0
    static int levelIndex(int levelCount); // levelPlayer within [0, levelCount - 1]
    // The level a normal win plays and pays for: levelPlayer clamped into the loader's levels.
    static int levelPlayed();
    // value + amount, stopping at the ends of the int range (edited saves sit near the top).
    static int plusClamped(int value, long long amount);

    // Back to the state of a fresh process (no store, every field 0).
    static void resetAll();
};
