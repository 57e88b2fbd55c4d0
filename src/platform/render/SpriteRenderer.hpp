// Draws a picture in the world: an emoji (UTF-8) or a built-in shape ("@circle" ...).
// Its size at scale 1 is in world units; bounds follow the object's position and scale.
#pragma once
#include <string>

#include "platform/render/Drawable.hpp"

namespace pl {

class SpriteRenderer : public Drawable {
public:
    // Emoji pictures are 136 x 128 pixels at 128 pixels per unit, from the font's metrics.
    static constexpr float kEmojiWidth = 1.0625f;
    static constexpr float kEmojiHeight = 1.0f;

    std::string sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    Vec2 size{kEmojiWidth, kEmojiHeight};

    Bounds bounds() const;
    void collect(RenderContext& ctx, const Xform& xf) const override;
    Component* cloneOnto(GameObject& target) const override;
};

} // namespace pl
