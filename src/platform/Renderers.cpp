// How the engine's drawable components turn into draw commands, and their bounds.
#include <cmath>

#include "BoxCollider2D.hpp"
#include "Button.hpp"
#include "Camera.hpp"
#include "GameObject.hpp"
#include "Image.hpp"
#include "LineRenderer.hpp"
#include "SpriteRenderer.hpp"
#include "Text.hpp"
#include "UIElement.hpp"

namespace pl {

namespace {
// Greyed look of a button that is not interactable: desaturated and dimmed.
Color greyed(Color c) {
    // Brightness weighted by channel; the weights add up to 1, so white stays at 1 before dimming.
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float k = 0.75f;
    // Each channel moves three quarters of the way to the brightness and is then dimmed: pure red
    // (1, 0, 0) becomes about (0.38, 0.18, 0.18). Alpha is kept, so greying never changes
    // transparency.
    return {lerp(c.r, l, k) * 0.8f, lerp(c.g, l, k) * 0.8f, lerp(c.b, l, k) * 0.8f, c.a};
}
} // namespace

// The command is taken by value, so greying and press scaling alter this draw only, not the
// component's own colours or size.
void RenderContext::addUi(DrawCmd c) {
    if (grey) {
        c.color = greyed(c.color);
        c.color2 = greyed(c.color2);
        c.outline = greyed(c.outline);
    }
    if (pressScale != 1.0f) {
        c.w *= pressScale;
        c.h *= pressScale;
        c.textSize *= pressScale;
    }
    // The running counter records the order in which commands were added, next to their canvas
    // order.
    ui->push_back({canvasOrder, counter++, c});
}

Bounds SpriteRenderer::bounds() const {
    const GameObject* o = gameObject();
    Vec3 s = o->lossyScale();
    Vec3 p = o->position();
    // A negative scale mirrors the sprite but must not give a negative size: width 2 at scale -1.5
    // gives 3. Rotation is not counted.
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

void SpriteRenderer::collect(RenderContext& ctx, const Xform& xf) const {
    if (sprite.empty() || color.a <= 0) return;
    float k = ctx.camera->pixelsPerUnit();
    DrawCmd c;
    c.kind = DrawKind::Sprite;
    c.pos = ctx.camera->worldToScreen(xf.pos);
    // Unlike in bounds(), the sign of the scale is kept here.
    c.w = size.x * xf.scale.x * k;
    c.h = size.y * xf.scale.y * k;
    c.rotation = xf.rot;
    c.color = color;
    // The command points at the component's own string, so the component must outlive the command.
    // Text and Image do the same.
    c.text = &sprite;
    ctx.addWorld(sortingOrder, xf.pos.z, c);
}

Component* SpriteRenderer::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

void LineRenderer::collect(RenderContext& ctx, const Xform&) const {
    if (color.a <= 0) return;
    DrawCmd c;
    c.kind = DrawKind::Line;
    // The points go to the camera as they are, without the object's transform, so moving the
    // object does not move the line.
    c.pos = ctx.camera->worldToScreen(points[0]);
    c.pos2 = ctx.camera->worldToScreen(points[1]);
    c.w = width * ctx.camera->pixelsPerUnit();
    c.color = color;
    // A line has two depths; the smaller z of its ends is used.
    ctx.addWorld(sortingOrder, std::min(points[0].z, points[1].z), c);
}

Component* LineRenderer::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

Bounds BoxCollider2D::bounds() const {
    const GameObject* o = gameObject();
    Vec3 s = o->lossyScale();
    // The offset goes through the object's transform, while the size below takes only its scale,
    // so the box stays aligned to the axes.
    Vec3 p = o->transformPoint({offset.x, offset.y, 0});
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

Component* BoxCollider2D::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

Bounds UIElement::screenRect() const {
    const GameObject* o = gameObject();
    Vec3 p = o->position();
    Vec3 s = o->lossyScale();
    // UI positions start at the canvas centre with y up, and the result starts at the top left
    // with y down: an element 50 above the centre gets half the height minus 50.
    return {{kLogicalWidth / 2.0f + p.x, kLogicalHeight / 2.0f - p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

void Text::collect(RenderContext& ctx, const Xform& xf) const {
    if (text.empty() || color.a <= 0) return;
    DrawCmd c;
    c.kind = DrawKind::Text;
    c.pos = ctx.canvasToScreen(xf.pos);
    c.w = size.x * xf.scale.x;
    c.h = size.y * xf.scale.y;
    // The text size follows the vertical scale only, so stretching sideways widens the box but not
    // the letters.
    c.textSize = fontSize * std::fabs(xf.scale.y);
    c.color = color;
    c.align = align;
    c.font = font;
    c.text = &text;
    ctx.addUi(c);
}

void Image::collect(RenderContext& ctx, const Xform& xf) const {
    // A fully transparent face is still drawn when it has an outline width, which allows frames
    // with no filling.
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
        c.text = &sprite;
    } else {
        c.kind = DrawKind::Rect;
        // Without a gradient both ends get the main colour, so whatever color2 holds has no
        // effect.
        c.color2 = gradient ? color2 : color;
        c.outline = outline;
        // The outline and corner radius follow the horizontal scale alone, which keeps them even
        // under an unequal stretch.
        c.outlineWidth = outlineWidth * std::fabs(xf.scale.x);
        c.radius = radius * std::fabs(xf.scale.x);
    }
    ctx.addUi(c);
}

bool Button::click() {
    // The owner is checked for null before it is asked whether it is active, so this order
    // matters. A refused click is not counted and runs no handler.
    if (!interactable || !enabled || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    ++clicks;
    auto handlers = onClick; // a handler may rebind the button
    for (auto& h : handlers) h();
    return true;
}

} // namespace pl
