// Collecting UI draw commands: the greyed look and the press scale of buttons.
#include "platform/render/RenderContext.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Math.hpp"

namespace pl {

namespace {
// Greyed look of a button that is not interactable: desaturated and dimmed.
Color greyed(Color c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float k = 0.75f;
    return {lerp(c.r, l, k) * 0.8f, lerp(c.g, l, k) * 0.8f, lerp(c.b, l, k) * 0.8f, c.a};
}
} // namespace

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
    ui->push_back({canvasOrder, counter++, c});
}

} // namespace pl
