// Marks the root of a UI layer. UI elements below it are placed in canvas pixels (centre
// origin, y up) and drawn in tree order; a negative order draws behind the world.
#pragma once
#include "platform/scene/Component.hpp"

namespace pl {

class Canvas : public Component {
public:
    Canvas() { flags_ |= kCanvas; }
    int sortingOrder = 0;
};

} // namespace pl
