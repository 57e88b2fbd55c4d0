// Card record of the memory level.
#include "eventPrefabItemBai.hpp"

#include "platform/scene/GameObject.hpp"

pl::Component* eventPrefabItemBai::cloneOnto(pl::GameObject& target) const {
    auto* c = target.addComponent<eventPrefabItemBai>();
    c->idItem = idItem;
    return c;
}
