// Row layout of an object's children.
#include "sortColumn.hpp"

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/system/Log.hpp"

// Shifts each child along x by Spacing times its index, starting from where it stands, so
// OnDisable must bring the children back to the saved x and y, or the next activation would add
// the offsets again.
void sortColumn::OnEnable() {
    posFirstColumn = gameObject()->position();
    const auto& children = gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        pl::Vec3 p = children[i]->position();
        // With Spacing 2, the first three children move by 0, 2 and 4.
        p.x += Spacing * static_cast<float>(i);
        children[i]->setPosition(p);
        pl::Log::info("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    }
}

void sortColumn::OnDisable() {
    for (pl::GameObject* child : gameObject()->children()) {
        const pl::Vec3 p = child->position();
        child->setPosition({posFirstColumn.x, posFirstColumn.y, p.z});
    }
}
