// A text label as a draw command.
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/render/RenderContext.hpp"

namespace pl {

Component* Text::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

void Text::collect(RenderContext& ctx, const Xform& xf) const {
    // Empty or fully transparent text adds no command.
    if (text.empty() || color.a <= 0) return;
    DrawCmd c;
    c.kind = DrawKind::Text;
    c.pos = ctx.canvasToScreen(xf.pos);
    c.w = size.x * xf.scale.x;
    c.h = size.y * xf.scale.y;
    // Letter size follows the vertical scale only: 48 at y scale 0.5 gives 24, whatever the x
    // scale does to the wrapping width.
    c.textSize = fontSize * std::fabs(xf.scale.y);
    c.color = color;
    c.align = align;
    c.font = font;
    c.text = &text;
    ctx.addUi(c);
}

} // namespace pl
