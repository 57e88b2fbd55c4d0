// A UI text label. "\n" breaks lines; long lines wrap to the element's width.
#pragma once
#include <string>

#include "platform/ui/UIElement.hpp"

namespace pl {

class Text : public UIElement {
public:
    std::string text;
    float fontSize = 48; // canvas px
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    FontFace font = FontFace::Body;

    void collect(RenderContext& ctx, const Xform& xf) const override;
    Component* cloneOnto(GameObject& target) const override;
};

} // namespace pl
