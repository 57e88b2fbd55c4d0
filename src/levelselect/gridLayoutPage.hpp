// Lays the level buttons of one page out in rows, left to right from the top, in cells of a
// fixed size. The grid sits centred on the page as if it were full, so a short last page
// keeps its buttons where the full pages have theirs.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"

class gridLayoutPage : public pl::Component {
public:
    int columns = 1;
    int rows = 1;
    pl::Vec2 cellSize{100, 100};
    pl::Vec2 spacing{0, 0};

    pl::Component* cloneOnto(pl::GameObject& target) const override { return pl::cloneComponent(*this, target); }
    // Places every child of the page at its cell (children past the last cell go on below).
    void arrange();
};
