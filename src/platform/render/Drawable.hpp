// A component that adds draw commands when the world collects a frame.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/render/RenderContext.hpp"

namespace pl {

class Drawable : public Component {
public:
    Drawable() { flags_ |= kDrawable; }
    bool enabled = true;
    // Called for active objects only, in tree order.
    virtual void collect(RenderContext& ctx, const Xform& xf) const = 0;
};

} // namespace pl
