// A two-point line in world space with a width and a material colour.
#pragma once
#include "platform/render/Drawable.hpp"

namespace pl {

class LineRenderer : public Drawable {
public:
    Vec3 points[2];
    float width = 0.12f; // world units
    Color color = Color::white();
    int sortingOrder = 0;

    void setPosition(int index, Vec3 p) {
        if (index == 0 || index == 1) points[index] = p;
    }
    Vec3 getPosition(int index) const { return (index == 0 || index == 1) ? points[index] : Vec3{}; }
    void collect(RenderContext& ctx, const Xform& xf) const override;
    Component* cloneOnto(GameObject& target) const override;
};

} // namespace pl
