// A sprite in the world: its bounds and its draw command.
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/RenderContext.hpp"

namespace pl {

// Gives a sprite's world box and its draw command, both from size times world scale. The box takes
// absolute scales so a mirrored object keeps a positive extent, while collect passes the sign on.
Bounds SpriteRenderer::bounds() const {
    const GameObject* o = gameObject();
    Vec3 s = o->lossyScale();
    Vec3 p = o->position();
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

void SpriteRenderer::collect(RenderContext& ctx, const Xform& xf) const {
    if (sprite.empty() || color.a <= 0) return;
    float k = ctx.camera->pixelsPerUnit();
    DrawCmd c;
    c.kind = DrawKind::Sprite;
    c.pos = ctx.camera->worldToScreen(xf.pos);
    // The default width of 1.0625 at scale 1 and 192 pixels per unit gives 204 px.
    c.w = size.x * xf.scale.x * k;
    c.h = size.y * xf.scale.y * k;
    c.rotation = xf.rot;
    c.color = color;
    c.text = &sprite;
    ctx.addWorld(sortingOrder, xf.pos.z, c);
}

Component* SpriteRenderer::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

} // namespace pl
