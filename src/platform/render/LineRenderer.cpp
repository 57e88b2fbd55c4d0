// A two-point line in the world as a draw command.
#include "platform/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/RenderContext.hpp"

namespace pl {

void LineRenderer::collect(RenderContext& ctx, const Xform&) const {
    if (color.a <= 0) return;
    DrawCmd c;
    c.kind = DrawKind::Line;
    c.pos = ctx.camera->worldToScreen(points[0]);
    c.pos2 = ctx.camera->worldToScreen(points[1]);
    c.w = width * ctx.camera->pixelsPerUnit();
    c.color = color;
    ctx.addWorld(sortingOrder, std::min(points[0].z, points[1].z), c);
}

Component* LineRenderer::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

} // namespace pl
