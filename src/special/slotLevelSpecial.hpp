// A drop slot of a special level: the id of the pictures it accepts.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class slotLevelSpecial : public pl::Component {
public:
    int idSlot = 0;

    pl::Component* cloneOnto(pl::GameObject& target) const override { return pl::cloneComponent(*this, target); }
};
