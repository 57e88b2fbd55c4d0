// Where a UI element sits on the logical screen.
#include "platform/ui/UIElement.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"

namespace pl {

Bounds UIElement::screenRect() const {
    const GameObject* o = gameObject();
    Vec3 p = o->position();
    Vec3 s = o->lossyScale();
    return {{kLogicalWidth / 2.0f + p.x, kLogicalHeight / 2.0f - p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

} // namespace pl
