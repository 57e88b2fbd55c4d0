// The engine's window on the machine: input in, frames out, sound, timing.
// The desktop backend (SDL2) and the headless one both implement it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

// The keys the game answers to; BackTab is Tab with Shift held.
enum class Key : uint8_t { None, Escape, Enter, Space, Tab, BackTab, Left, Right, Up, Down, PageUp, PageDown };

// One frame's worth of raw input, in logical screen pixels.
struct InputSample {
    bool pointerDown = false; // primary pointer (left mouse or first touch) held at frame end
    bool pressedThisFrame = false;  // went down at least once during the frame
    bool releasedThisFrame = false; // went up at least once during the frame
    Vec2 pointer;                   // last known position
    bool quit = false;              // window closed
    int focusChange = 0;            // -1 focus lost (pause), +1 regained (resume), 0 none
    std::vector<Key> keys = {};     // pressed during the frame, oldest first
};

class Backend {
public:
    virtual ~Backend() = default;
    // Gathers the input of the frame that is starting.
    virtual InputSample poll() = 0;
    virtual void present(const DrawList& frame) = 0;
    // Renders frame offscreen and writes it as PNG; false (and a log line) on failure.
    virtual bool screenshot(const DrawList& frame, const std::string& path) = 0;
    virtual AudioOutput& audio() = 0;
    // Seconds since the previous call (fixed 1/60 in headless runs).
    virtual double frameTime() = 0;
};

} // namespace pl
