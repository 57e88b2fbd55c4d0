// A UI image (sprite or rounded rectangle) as a draw command.
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/render/RenderContext.hpp"

namespace pl {

Component* Image::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

void Image::collect(RenderContext& ctx, const Xform& xf) const {
    // A clear fill alone does not skip the image, since a panel may be drawn as an outline only.
    if (color.a <= 0 && outlineWidth <= 0) return;
    DrawCmd c;
    c.pos = ctx.canvasToScreen(xf.pos);
    c.w = size.x * xf.scale.x;
    c.h = size.y * xf.scale.y;
    c.rotation = xf.rot;
    c.color = color;
    c.fill = fill_;
    if (!sprite.empty()) {
        c.kind = DrawKind::Sprite;
        // The command holds a pointer to this member, not a copy, so the image has to outlive the
        // command.
        c.text = &sprite;
    } else {
        c.kind = DrawKind::Rect;
        c.color2 = gradient ? color2 : color;
        c.outline = outline;
        // A mirrored object has a negative scale; fabs keeps lengths positive, so width 4 at scale
        // -0.5 becomes 2.
        c.outlineWidth = outlineWidth * std::fabs(xf.scale.x);
        c.radius = radius * std::fabs(xf.scale.x);
    }
    ctx.addUi(c);
}

} // namespace pl
