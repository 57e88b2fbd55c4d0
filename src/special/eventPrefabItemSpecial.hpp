// A draggable picture of a special level: follows the pointer from an accepted press and, on
// release, judges the drop against its own slot by the rule its typeGame selects.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"

class eventPrefabItemSpecial : public pl::Component {
public:
    pl::GameObject* slotOfItem = nullptr; // the one slot this item may be dropped on
    int idItem = 0;                       // compared with the slot's idSlot by the drops of typeGame 2 to 4
    int typeGame = 0;                     // 1, 2, 3 or 4 selects the drop rule; others do nothing
    // Depth of a dragged item, in front of everything else of the level.
    float dragZ = -2;

    void Update() override;
    void OnDisable() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    pl::Component* cloneOnto(pl::GameObject& target) const override;

    void eventMouseUpGameType1();
    void eventMouseUpGameType2();
    void eventMouseUpGameType3();

    bool isMoving() const { return moving; }
    pl::Vec3 dragStart() const { return posFirst; }

private:
    bool moving = false;
    pl::Vec3 posFirst; // world position where the current drag began
};
