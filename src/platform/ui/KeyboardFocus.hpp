// The keyboard's way through the UI, the same on every screen: Tab / Shift+Tab and the arrows
// move a focus ring between the buttons on show (and the world's Focusable objects), Enter or
// Space presses the focused one (or, with the ring not out, the default button), and a key a
// button names as its shortcut presses it. Only what the pointer could reach counts: a button
// under a popup's dim is no stop. The ring shows once a moving key is used and hides again
// when the pointer is pressed.
#pragma once
#include <string>
#include <vector>

#include "platform/render/RenderContext.hpp"
#include "platform/system/Backend.hpp"

namespace pl {

class World;
class Component;
class GameObject;

class KeyboardFocus {
public:
    Color ringColor = Color::white();
    Color ringShade = Color::rgb(0x1A1440, 0.85f); // round the ring, so it shows on light and dark
    float ringWidth = 9, ringGap = 10;              // logical px

    // Runs the frame's keys, before the world reads its pointer. A tap asked for by Enter on
    // a world object is fed into the sample: pressed this frame, let go the next.
    void step(World& w, InputSample& sample);
    // Adds the ring over every UI layer.
    void collect(const World& w, std::vector<UiDraw>& out);

    // The scene path of what the ring went round in the last frame; "" when it is not out.
    const std::string& ringPath() const { return ringPath_; }
    Vec2 ringCenter() const { return ringCenter_; } // logical px; level buttons share one path
    bool visible() const { return visible_; }

    struct Stop {
        Component* c;  // a Button or a Focusable
        Bounds rect;   // logical screen px
        int treeOrder; // later is drawn later, so on top
    };

private:
    std::vector<Stop> stops(const World& w) const; // reachable, in reading order
    const Stop* find(const std::vector<Stop>& all, const Component* c) const;
    void handleKeys(World& w, const std::vector<Key>& keys);
    void move(const std::vector<Stop>& all, Key key);
    void press(const Stop& s);

    const Component* focus_ = nullptr; // compared with live stops only, never followed alone
    bool visible_ = false;
    int tapFrames_ = 0; // 2: press this frame, 1: release this frame
    Vec2 tapAt_;
    std::string ringPath_;
    Vec2 ringCenter_;
};

} // namespace pl
