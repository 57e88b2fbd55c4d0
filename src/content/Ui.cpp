// The UI factory: how panels, buttons and labels of the game are put together.
#include "Ui.hpp"

#include <algorithm>

namespace content::ui {

using namespace theme;

// Builds the interface as small trees of objects, with rect, picture and label as the pieces the
// larger builders combine. Siblings draw in the order they are created, so the order of calls
// inside a builder is its layering. Buttons keep their Button component on the returned root and
// their visible parts in children, which is why buttonOf and keys work on that root. A Style
// becomes a pair of gradient colours here, and a new Style needs its own case or both outputs stay
// unset.
void styleColors(Style s, Color& top, Color& bottom) {
    switch (s) {
    case Style::Green: top = kGreenTop; bottom = kGreenBottom; break;
    case Style::Orange: top = kOrangeTop; bottom = kOrangeBottom; break;
    case Style::Blue: top = kBlueTop; bottom = kBlueBottom; break;
    case Style::Pink: top = kPinkTop; bottom = kPinkBottom; break;
    case Style::Purple: top = kPurpleTop; bottom = kPurpleBottom; break;
    case Style::Card: top = kCard; bottom = kCardShade; break;
    }
}

GameObject* rect(World& w, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color top,
                 Color bottom, float radius) {
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    auto* img = o->addComponent<pl::Image>();
    img->size = size;
    img->color = top;
    img->color2 = bottom;
    // Passing the same colour twice gives a flat fill, as the dim layer, shadows and drop edges
    // do.
    img->gradient = !(top == bottom);
    img->radius = radius;
    return o;
}

GameObject* screen(World& w, GameObject* parent, const std::string& name, bool active) {
    GameObject* o = rect(w, parent, name, {0, 0}, {pl::kLogicalWidth, pl::kLogicalHeight}, kSkyTop, kSkyBottom, 0);
    o->getComponent<pl::Image>()->raycastTarget = true;
    o->SetActive(active);
    return o;
}

GameObject* dim(World& w, GameObject* parent, const std::string& name) {
    // The colour is partly transparent, so the screen behind stays visible through it.
    GameObject* o = rect(w, parent, name, {0, 0}, {pl::kLogicalWidth, pl::kLogicalHeight}, kDim, kDim, 0);
    o->getComponent<pl::Image>()->raycastTarget = true;
    return o;
}

GameObject* card(World& w, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    // The shadow is a sibling created first, so it draws under the card.
    rect(w, parent, name + "Shadow", {pos.x, pos.y - 14}, size, kShadow, kShadow, kRadius);
    // Only the face is returned. The shadow is a separate object under the same parent, so moving
    // or hiding the returned card does not take its shadow along.
    GameObject* o = rect(w, parent, name, pos, size, kCard, kCardShade, kRadius);
    auto* face = o->getComponent<pl::Image>();
    face->outline = kCardEdge;
    face->outlineWidth = 6;
    face->raycastTarget = true;
    return o;
}

// Returns the Text component rather than its object, so a caller can keep it and change the
// wording later.
pl::Text* label(World& w, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos,
                Vec2 size, float fontSize, Color color, pl::FontFace font, pl::TextAlign align) {
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    auto* t = o->addComponent<pl::Text>();
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    t->color = color;
    t->font = font;
    t->align = align;
    return t;
}

GameObject* button(World& w, GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos,
                   Vec2 size, Style style, const std::string& icon) {
    Color top, bottom;
    styleColors(style, top, bottom);
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    // Drop edge under the face gives the button its chunky, pressable look.
    Color edge{bottom.r * 0.75f, bottom.g * 0.75f, bottom.b * 0.75f, 1};
    rect(w, o, "edge", {0, -10}, size, edge, edge, kButtonRadius);
    rect(w, o, "face", {0, 0}, size, top, bottom, kButtonRadius);
    // For a button 100 high the gloss is 36 high and centred 22 above the middle, covering 4 to 40
    // and staying inside the face, whose top is at 50. It is 14 narrower on each side.
    rect(w, o, "gloss", {0, size.y * 0.22f}, {size.x - 28, size.y * 0.36f}, Color{1, 1, 1, 0.28f},
         Color{1, 1, 1, 0.06f}, kButtonRadius * 0.6f);
    // The card style has a cream face, on which white text would hardly show.
    Color ink = style == Style::Card ? kInk : kWhite;
    float textX = 0, textW = size.x - 20;
    if (!icon.empty()) {
        float s = size.y * 0.62f;
        // Without a caption the icon sits in the centre. With one, on a 400 by 100 button, it is
        // 62 wide and centred at -143, so it ends at -112.
        picture(w, o, "icon", icon, {caption.empty() ? 0 : -size.x / 2 + s * 0.5f + 26, 0}, s);
        if (!caption.empty()) {
            // The caption centres in the room right of the icon, so long words never run into it.
            const float left = -size.x / 2 + s + 36, right = size.x / 2 - 20;
            // On that same button the room runs from -102 to 180, so the caption is centred at 39
            // and 282 wide, leaving a gap of 10 after the icon.
            textX = (left + right) / 2;
            textW = right - left;
        }
    }
    if (!caption.empty())
        label(w, o, "label", caption, {textX, 0}, {textW, size.y}, size.y * 0.42f, ink, pl::FontFace::Title);
    auto* b = o->addComponent<pl::Button>();
    // The size matches the face; the drop edge reaches 10 lower and is not counted.
    b->size = size;
    return o;
}

GameObject* iconButton(World& w, GameObject* parent, const std::string& name, const std::string& emoji, Vec2 pos,
                       float diameter, Style style) {
    Color top, bottom;
    styleColors(style, top, bottom);
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    Color edge{bottom.r * 0.75f, bottom.g * 0.75f, bottom.b * 0.75f, 1};
    // A corner radius of half the diameter turns the square into a circle.
    rect(w, o, "edge", {0, -8}, {diameter, diameter}, edge, edge, diameter / 2);
    rect(w, o, "face", {0, 0}, {diameter, diameter}, top, bottom, diameter / 2);
    if (!emoji.empty()) picture(w, o, "icon", emoji, {0, 0}, diameter * 0.6f);
    auto* b = o->addComponent<pl::Button>();
    b->size = {diameter, diameter};
    return o;
}

// The diameter must be the one given to iconButton, because the edge and face here repeat its
// sizes and offset to hide it exactly. Call it after the button is built, so the cover draws over
// the icon. The caller activates the returned object to show it.
GameObject* offCover(World& w, GameObject* button, float diameter) {
    GameObject* cover = w.create("off", button, false);
    Color edge{kOffBottom.r * 0.75f, kOffBottom.g * 0.75f, kOffBottom.b * 0.75f, 1};
    rect(w, cover, "edge", {0, -8}, {diameter, diameter}, edge, edge, diameter / 2);
    rect(w, cover, "face", {0, 0}, {diameter, diameter}, kOffTop, kOffBottom, diameter / 2);
    return cover;
}

// The image is always square, and the component is returned rather than its object.
pl::Image* picture(World& w, GameObject* parent, const std::string& name, const std::string& emoji, Vec2 pos,
                   float size) {
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    auto* img = o->addComponent<pl::Image>();
    img->sprite = emoji;
    img->size = {size, size};
    return img;
}

// Null is accepted, so a caller can pass a lookup result straight in.
pl::Button* buttonOf(GameObject* o) { return o ? o->getComponent<pl::Button>() : nullptr; }

// Does nothing when there is no Button. Each call overwrites both settings, so a later call that
// omits isDefault clears an earlier true.
void keys(GameObject* button, pl::Key shortcut, bool isDefault) {
    if (pl::Button* b = buttonOf(button)) {
        b->shortcut = shortcut;
        b->isDefault = isDefault;
    }
}

} // namespace content::ui
