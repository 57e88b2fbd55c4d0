// The picture id of one face-down card of the memory level; it has no behaviour of its own.
#pragma once
#include "platform/Component.hpp"

class eventPrefabItemBai : public pl::Component {
public:
    int idItem = 0;

    pl::Component* cloneOnto(pl::GameObject& target) const override;
};
