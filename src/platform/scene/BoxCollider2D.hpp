// A box the pointer's hit test can find. Size and offset are in the object's own units;
// world bounds follow its position and scale. Disabled or inactive colliders are never hit.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

class BoxCollider2D : public Component {
public:
    BoxCollider2D() { flags_ |= kCollider; }
    Vec2 size{1, 1};
    Vec2 offset;
    bool enabled = true;
    // Set when added to an object with a sprite, so the box matches the picture.
    bool sizedToSprite = false;

    Bounds bounds() const;
    Component* cloneOnto(GameObject& target) const override;
};

} // namespace pl
