// Marks a level object as a special level; it carries no state and does nothing itself.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class levelSpecial : public pl::Component {
public:
    pl::Component* cloneOnto(pl::GameObject& target) const override { return pl::cloneComponent(*this, target); }
};
