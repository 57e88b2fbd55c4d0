// The drawn connection of one couple; the line template carries it.
#pragma once
#include "platform/scene/Component.hpp"

class line : public pl::Component {
public:
    int indexCouple = 0; // the couple it draws; 0 while it is still being drawn

    pl::Component* cloneOnto(pl::GameObject& target) const override;
};
