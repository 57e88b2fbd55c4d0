// Putting a level button look on its background image.
#include "levelButtonSprite.hpp"

#include "platform/scene/GameObject.hpp"

// Copies one look onto a button's face and its "emblem" child, drawing a gradient only when the
// two face colours differ; a null face changes nothing.
void levelButtonSprite::applyTo(pl::Image* bg) const {
    if (!bg) return;
    bg->color = top;
    bg->color2 = bottom;
    bg->gradient = !(top == bottom);
    bg->outline = edge;
    if (pl::GameObject* o = bg->gameObject() ? bg->gameObject()->find("emblem") : nullptr)
        if (auto* img = o->getComponent<pl::Image>()) {
            img->sprite = emblem;
            // An empty name turns the image off, so an earlier look's emblem does not linger.
            img->enabled = !emblem.empty();
        }
}
