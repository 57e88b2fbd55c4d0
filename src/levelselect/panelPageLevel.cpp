// The level-select panel's slide and button looks.
#include "panelPageLevel.hpp"

#include "platform/scene/World.hpp"

panelPageLevel* panelPageLevel::instancePanelLevel = nullptr;

void panelPageLevel::Awake() {
    world().resetOnTeardown(instancePanelLevel);
}

void panelPageLevel::Start() { instancePanelLevel = this; }

void panelPageLevel::OnEnable() {
    if (!moveUp || !posEnd) return;
    world().tweens().moveY(moveUp, posEnd->position().y, timeMoveUp);
}

void panelPageLevel::OnDisable() {
    if (!moveUp || !posStart) return;
    // A slide still running would carry the content off its start point again.
    world().tweens().kill(moveUp);
    moveUp->setPosition(posStart->position());
}
