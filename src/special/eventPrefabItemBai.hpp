// The picture id of one face-down card of the memory level; it has no behaviour of its own.
#pragma once
#include "platform/scene/Component.hpp"

class eventPrefabItemBai : public pl::Component {
public:
    int idItem = 0;

    pl::Component* cloneOnto(pl::GameObject& target) const override;
};
