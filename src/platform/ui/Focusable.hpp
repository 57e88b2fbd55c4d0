// Marks a world object with a collider as a stop of the keyboard focus: the ring goes round
// its collider, and Enter or Space taps it as the pointer would.
#pragma once
#include "platform/scene/GameObject.hpp"

namespace pl {

class Focusable : public Component {
public:
    Component* cloneOnto(GameObject& target) const override { return cloneComponent(*this, target); }
};

} // namespace pl
