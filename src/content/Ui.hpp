// Small factory for the authored UI: panels, labels, buttons and pictures built the same way
// everywhere. Positions and sizes are canvas pixels (centre origin, y up).
#pragma once
#include <string>

#include "Theme.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/scene/World.hpp"

namespace content::ui {

using pl::Color;
using pl::GameObject;
using pl::Vec2;
using pl::World;

enum class Style { Green, Orange, Blue, Pink, Purple, Card };

// A full-screen panel with the sky gradient; it catches presses so nothing beneath reacts.
GameObject* screen(World& w, GameObject* parent, const std::string& name, bool active = true);
// A full-screen dim layer that catches presses (behind popups).
GameObject* dim(World& w, GameObject* parent, const std::string& name);
// A rounded card with a soft shadow under it.
GameObject* card(World& w, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size);
// A rounded rectangle, flat or with a vertical gradient.
GameObject* rect(World& w, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color top,
                 Color bottom, float radius);
pl::Text* label(World& w, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos,
                Vec2 size, float fontSize, Color color = theme::kInk, pl::FontFace font = pl::FontFace::Body,
                pl::TextAlign align = pl::TextAlign::Center);
// A button with a text caption (child "label") and an optional emoji icon left of it
// (child "icon"). The Button sits on the returned object.
GameObject* button(World& w, GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos,
                   Vec2 size, Style style, const std::string& icon = "");
// A round button showing only an emoji (none when empty: the caller draws the glyph).
GameObject* iconButton(World& w, GameObject* parent, const std::string& name, const std::string& emoji, Vec2 pos,
                       float diameter, Style style);
// A grey face over a round button, hidden; shown while the switch it covers is off.
GameObject* offCover(World& w, GameObject* button, float diameter);
// A picture (emoji) as a UI image.
pl::Image* picture(World& w, GameObject* parent, const std::string& name, const std::string& emoji, Vec2 pos,
                   float size);

pl::Button* buttonOf(GameObject* o);
// The button's keyboard: the key that presses it (Escape for a way back) and whether Enter
// presses it while no focus ring is out.
void keys(GameObject* button, pl::Key shortcut, bool isDefault = false);
void styleColors(Style s, Color& top, Color& bottom);

} // namespace content::ui
