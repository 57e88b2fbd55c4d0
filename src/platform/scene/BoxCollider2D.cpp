// A box collider's world bounds, through its object's scale.
#include "platform/scene/BoxCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"

namespace pl {

Bounds BoxCollider2D::bounds() const {
    const GameObject* o = gameObject();
    Vec3 s = o->lossyScale();
    Vec3 p = o->transformPoint({offset.x, offset.y, 0});
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

Component* BoxCollider2D::cloneOnto(GameObject& t) const { return cloneComponent(*this, t); }

} // namespace pl
