// A UI image: a picture (emoji or shape) or, without one, a rounded panel with an optional
// vertical gradient and outline. The fill amount is clamped to 0..1 and crops from the left.
#pragma once
#include <string>

#include "platform/ui/UIElement.hpp"

namespace pl {

class Image : public UIElement {
public:
    static constexpr float kNativeSize = 128; // px of a picture at its native size

    std::string sprite; // empty: a panel
    Color color = Color::white();
    Color color2 = Color::white(); // gradient bottom; set equal to color for flat
    bool gradient = false;
    Color outline = Color::white();
    float outlineWidth = 0;
    float radius = 0;

    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    void setNativeSize() { size = {kNativeSize, kNativeSize}; }

    void collect(RenderContext& ctx, const Xform& xf) const override;
    Component* cloneOnto(GameObject& target) const override;

private:
    float fill_ = 1;
};

} // namespace pl
