// Line record, copied with the line template.
#include "line.hpp"

#include "platform/scene/GameObject.hpp"

pl::Component* line::cloneOnto(pl::GameObject& target) const {
    auto* c = target.addComponent<line>();
    c->indexCouple = indexCouple;
    return c;
}
