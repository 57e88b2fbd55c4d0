// What every special level shares around its puzzle: announcing itself to the loader on
// activation, the tutorial hand, the tutorial flags and the win sequence.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"
#include "platform/scene/Task.hpp"

namespace special {

// Whether an id list (drawn questions, dealt cards) already holds x.
inline bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Timing of the frame, authored per level by the scene builder (assets/levels/special.json).
struct FrameTiming {
    double winDelay{};  // from the solving move to the win panel
    double handDelay{}; // before the tutorial hand appears
    float handSeconds{}; // one way of the hand's yoyo
};

// Raises the loader's activeLevelSpecial (which hides the hint button), then clears the input
// block and shows the skip button. The last step of every activation.
void announceActive();

// True while the loader blocks presses on special items and taps.
bool inputBlocked();

// Activates the loader's hand at `from` and moves it to `to` and back for ever (local
// position; the hand's parent sits at the world origin).
void showHand(pl::Vec3 from, pl::Vec3 to, float seconds);
// Deactivates the hand and kills its tweens without completing them; no hand, nothing done.
void hideHand();

// What every special win does at once: the win sound, the win particles, the per-win award,
// and on the first win of a type its tutorial switched off for good (tutorialFlag null: the
// type has none). The caller then starts its own waitWin, which ends with openWinPanel().
void winSequence(const std::string& tutorialKey, int* tutorialFlag);
void openWinPanel();

// The stored tutorial flag of a type: 0 until the first win of that type.
void setTutorialDone(const std::string& key, int& flag);

} // namespace special
