// A two-point line in world space with a width and a material colour; optionally dashed and
// crossed out at its middle, so a line can say "wrong" by its shape as well as its colour.
#pragma once
#include "platform/render/Drawable.hpp"

namespace pl {

class LineRenderer : public Drawable {
public:
    Vec3 points[2];
    float width = 0.12f; // world units
    Color color = Color::white();
    int sortingOrder = 0;
    float dash = 0;      // world units each dash and each gap look (caps included); 0: solid
    float markSize = 0;  // world units across the crossed disc at the middle; 0 for none
    float outline = 0;   // world units of ink edging each dash, so it stands off any backdrop
    Color ink = Color::white(); // the edging and the cross on the disc (the disc takes the colour)

    void setPosition(int index, Vec3 p) {
        if (index == 0 || index == 1) points[index] = p;
    }
    Vec3 getPosition(int index) const { return (index == 0 || index == 1) ? points[index] : Vec3{}; }
    void collect(RenderContext& ctx, const Xform& xf) const override;
    Component* cloneOnto(GameObject& target) const override;
};

} // namespace pl
