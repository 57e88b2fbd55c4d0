// One cell of the daily calendar: paints its background, glow and veil for a state.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Math.hpp"

// The numbers are the calendar's own; any other changes nothing.
enum class DayState : int {
    Claimed = 1,
    Claimable = 2, // today's gift, ready
    Locked = 3,    // a later day, or the next one while waiting
};

// A cell background: the panel colours the calendar hands its cells.
struct DayLook {
    pl::Color top, bottom, edge;
    friend bool operator==(const DayLook&, const DayLook&) = default;
};

class stateDaily : public pl::Component {
public:
    pl::Image* bgIconDay = nullptr;
    pl::GameObject* light = nullptr; // glow of the claimable cell
    pl::GameObject* blur = nullptr;  // veil over cells that cannot be claimed
    pl::GameObject* tick = nullptr;  // check mark of a claimed cell; optional

    // `day` is 1-based; the seventh cell keeps its own background in every state.
    void setState(DayState state, int day);
};
