// What one frame shows, flattened: the engine turns the scene into this list and a backend
// draws it. Coordinates are logical screen pixels (1080 x 1920, origin top-left, y down).
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Math.hpp"

namespace pl {

constexpr int kLogicalWidth = 1080;
constexpr int kLogicalHeight = 1920;

enum class DrawKind : uint8_t {
    Sprite, // a picture (emoji or built-in shape) centred at pos, size w x h, rotated
    Line,   // from pos to pos2, width px
    Rect,   // rounded rectangle centred at pos, optional vertical gradient and outline
    Text,   // a label centred at pos inside a box of w x h
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class FontFace : uint8_t { Body, Title };

// One draw command. Strings are borrowed from the scene (valid until the next frame is
// collected), so collecting a frame copies no text.
struct DrawCmd {
    DrawKind kind = DrawKind::Sprite;
    Vec2 pos;           // centre (line: first end)
    Vec2 pos2;          // line: second end
    float w = 0, h = 0; // size in px (line: w is the width)
    float rotation = 0; // degrees, counter-clockwise on screen
    Color color;        // tint (sprite), fill top (rect), text colour
    Color color2;       // rect: fill bottom (gradient); equal to color for a flat fill
    Color outline;      // rect: outline colour
    float outlineWidth = 0;
    float radius = 0;      // rect corner radius px
    float fill = 1;        // rect/sprite: horizontal fill amount 0..1 from the left
    float textSize = 0;    // text: font size px
    TextAlign align = TextAlign::Center;
    FontFace font = FontFace::Body;
    const std::string* text = nullptr; // sprite: picture name; text: the label
};

// Built-in picture names a backend must draw without a font (start with '@').
// "@circle", "@ring", "@star", "@square", "@heart", "@hand" (a pointing hand drawn as emoji).
// Every other sprite name is an emoji sequence in UTF-8.

struct DrawList {
    Color clear = Color::rgb(0x282C34);
    std::vector<DrawCmd> cmds;
    void reset() { cmds.clear(); }
};

} // namespace pl
