// A two-point line in the world as a draw command.
#include "platform/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/RenderContext.hpp"

namespace pl {

namespace {

// The mark's parts sit this much nearer than the line, so they draw over it.
constexpr float kMarkLift = 0.001f;

} // namespace

void LineRenderer::collect(RenderContext& ctx, const Xform&) const {
    if (color.a <= 0) return;
    const float ppu = ctx.camera->pixelsPerUnit();
    const float z = std::min(points[0].z, points[1].z);
    const Vec2 a = ctx.camera->worldToScreen(points[0]), b = ctx.camera->worldToScreen(points[1]);
    DrawCmd c;
    c.kind = DrawKind::Line;
    c.w = width * ppu;
    c.color = color;
    DrawCmd edge = c;
    edge.w = (width + 2 * outline) * ppu;
    edge.color = ink;
    auto stroke = [&](Vec2 from, Vec2 to) {
        if (outline > 0) {
            edge.pos = from;
            edge.pos2 = to;
            ctx.addWorld(sortingOrder, z, edge);
        }
        c.pos = from;
        c.pos2 = to;
        ctx.addWorld(sortingOrder, z, c);
    };
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = dash * ppu;
    if (step <= 0 || len <= step) {
        stroke(a, b);
    } else {
        // Dashes are laid out from both ends inwards, so the pattern is symmetric and the
        // line still reaches both pictures. Strokes have round caps, so inner ends are pulled
        // back by the cap: dashes and gaps then look the length asked for.
        const Vec2 u = d * (1.0f / len);
        const int pairs = std::max(1, int(len / (2 * step)));
        const float piece = len / float(pairs * 2 - 1); // dash or gap, stretched to fit exactly
        const float cap = std::min((width / 2 + outline) * ppu, piece / 2);
        for (int k = 0; k < pairs; ++k) {
            const float from = 2 * piece * float(k) + (k > 0 ? cap : 0);
            const float to = 2 * piece * float(k) + piece - (k < pairs - 1 ? cap : 0);
            stroke(a + u * from, a + u * to);
        }
    }
    if (markSize <= 0) return;
    const Vec2 mid = (a + b) * 0.5f;
    const float across = markSize * ppu;
    static const std::string kDisc = "@circle";
    DrawCmd disc;
    disc.kind = DrawKind::Sprite;
    disc.text = &kDisc;
    disc.pos = mid;
    disc.w = disc.h = across;
    disc.color = color;
    ctx.addWorld(sortingOrder, z - kMarkLift, disc);
    DrawCmd cross;
    cross.kind = DrawKind::Line;
    cross.w = across * 0.14f;
    cross.color = ink;
    const float arm = across * 0.22f;
    for (float sy : {1.0f, -1.0f}) {
        cross.pos = mid + Vec2{-arm, -arm * sy};
        cross.pos2 = mid + Vec2{arm, arm * sy};
        ctx.addWorld(sortingOrder, z - 2 * kMarkLift, cross);
    }
}

Component* LineRenderer::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

} // namespace pl
