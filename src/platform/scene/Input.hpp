// The one primary pointer as game code sees it (mouse or first touch), in logical screen
// pixels. A press that began on a UI raycast target is hidden here until it is released.
#pragma once
#include "platform/system/Backend.hpp"

namespace pl {

class Input {
public:
    bool getMouseButtonDown() const { return down_ && !onUi_; }
    bool getMouseButton() const { return held_ && !onUi_; }
    bool getMouseButtonUp() const { return up_ && !onUi_; }
    Vec2 mousePosition() const { return pos_; }
    // The raw pointer, UI presses included.
    bool rawDown() const { return down_; }
    bool rawHeld() const { return held_; }
    bool rawUp() const { return up_; }

    void update(const InputSample& s) {
        down_ = s.pressedThisFrame;
        up_ = s.releasedThisFrame;
        held_ = s.pointerDown || s.pressedThisFrame; // held in the frame of a press
        if (up_ && !s.pointerDown) held_ = false;    // and not in the frame of a release
        if (releaseDue_) {
            // The release of last frame's quick click arrives now.
            releaseDue_ = false;
            up_ = true;
        } else if (down_ && up_ && !s.pointerDown) {
            // A click whose press and release came in one frame (a quick tap on a touchpad)
            // is held for that frame and let go in the next, as a slower click would be: a tap
            // on the board connects while the pointer is held.
            up_ = false;
            held_ = true;
            releaseDue_ = true;
        }
        pos_ = s.pointer;
        if (!down_ && !held_ && !up_) onUi_ = false;
    }
    void setPressOnUi(bool v) { onUi_ = v; }
    bool pressOnUi() const { return onUi_; }

private:
    bool down_ = false, held_ = false, up_ = false, onUi_ = false;
    bool releaseDue_ = false; // a quick click's release, reported one frame late
    Vec2 pos_;
};

} // namespace pl
