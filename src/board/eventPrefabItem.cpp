// Item record: border display and the reset when the level goes.
#include "eventPrefabItem.hpp"

#include "platform/scene/GameObject.hpp"

// Recomputes the border every frame from the couple slots and the selection flag, so code that
// changes those fields need not touch the border itself.
void eventPrefabItem::Update() { showHideBoder(); }

void eventPrefabItem::showHideBoder() {
    pl::GameObject* border = gameObject()->child(0);
    if (!border) return;
    const bool show = indexCouple != 0 || indexCouple1 != 0 || isSelect;
    if (border->activeSelf() != show) border->SetActive(show);
}

void eventPrefabItem::OnDisable() {
    idCouple = 0;
    indexCouple = 0;
    indexCouple1 = 0;
    isSelect = isConnectColumn1 = isConnectColumn3 = isHint = isTrueCouple1 = isTrueCouple3 = false;
    // The record has just been cleared, so this turns the border off without waiting for an
    // Update.
    showHideBoder();
}

// Only the authored fields are copied; the clone's picture id, couples and flags keep their
// defaults.
pl::Component* eventPrefabItem::cloneOnto(pl::GameObject& target) const {
    auto* c = target.addComponent<eventPrefabItem>();
    c->typeItem = typeItem;
    c->indexColumn = indexColumn;
    return c;
}
