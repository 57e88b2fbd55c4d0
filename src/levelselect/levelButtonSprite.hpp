// One look of a level button's background: the rounded face's colours and an optional
// emblem (the lock) drawn on it by the face's child image "emblem".
#pragma once
#include <string>

#include "platform/ui/Image.hpp"
#include "platform/scene/Math.hpp"

struct levelButtonSprite {
    pl::Color top = pl::Color::white();
    pl::Color bottom = pl::Color::white();
    pl::Color edge = pl::Color::white();
    std::string emblem; // empty: no emblem

    void applyTo(pl::Image* bg) const;
};
