// Base of UI widgets: a rectangle of `size` canvas pixels centred on the object.
// Raycast targets catch presses, so a press on them never reaches the board.
#pragma once
#include "platform/render/Drawable.hpp"

namespace pl {

class UIElement : public Drawable {
public:
    Vec2 size{100, 100};
    bool raycastTarget = false;
    // Screen rectangle (logical px) of the element as last laid out.
    Bounds screenRect() const;
    void collect(RenderContext&, const Xform&) const override {}
};

} // namespace pl
