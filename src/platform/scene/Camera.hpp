// The main camera: orthographic, 10 world units tall, centred on its position.
// Converts between world units and logical screen pixels (top-left origin, y down).
#pragma once
#include "platform/render/DrawList.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

class Camera {
public:
    Vec2 position;            // world point at the screen centre
    float orthographicSize = 5; // half the visible height in world units

    float pixelsPerUnit() const { return kLogicalHeight / (2 * orthographicSize); }
    Vec3 screenToWorld(Vec2 s) const {
        float k = pixelsPerUnit();
        return {position.x + (s.x - kLogicalWidth / 2.0f) / k, position.y + (kLogicalHeight / 2.0f - s.y) / k, 0};
    }
    Vec2 worldToScreen(Vec3 w) const {
        float k = pixelsPerUnit();
        return {kLogicalWidth / 2.0f + (w.x - position.x) * k, kLogicalHeight / 2.0f - (w.y - position.y) * k};
    }
};

} // namespace pl
