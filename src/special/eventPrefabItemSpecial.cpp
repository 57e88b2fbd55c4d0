// Dragging a special item and the three drop rules.
#include "eventPrefabItemSpecial.hpp"

#include "SpecialFrame.hpp"
#include "loadLevelSpecialType1.hpp"
#include "loadLevelSpecialType2.hpp"
#include "loadLevelSpecialType3.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "slotLevelSpecial.hpp"

namespace {

// Compares x and y only, so the dragZ depth of a held item plays no part. A null slot or one
// without a collider gives false, which is why the callers may use slotOfItem unchecked after a
// hit.
bool insideCollider(const pl::GameObject* slot, pl::Vec3 p) {
    const auto* box = slot ? slot->getComponent<pl::BoxCollider2D>() : nullptr;
    return box && box->bounds().contains({p.x, p.y});
}

bool insidePicture(const pl::GameObject* slot, pl::Vec3 p) {
    const auto* sprite = slot ? slot->getComponent<pl::SpriteRenderer>() : nullptr;
    return sprite && sprite->bounds().contains({p.x, p.y});
}

// Gives 0 for a null slot or one without a slot record, so an item with a nonzero idItem never
// matches such a slot.
int idOf(const pl::GameObject* slot) {
    const auto* s = slot ? slot->getComponent<slotLevelSpecial>() : nullptr;
    return s ? s->idSlot : 0;
}

} // namespace

pl::Component* eventPrefabItemSpecial::cloneOnto(pl::GameObject& target) const {
    return pl::cloneComponent(*this, target);
}

void eventPrefabItemSpecial::OnMouseDown() {
    if (!world().input().getMouseButtonDown() || special::inputBlocked()) return;
    moving = true;
    // Taken before Update first moves the item, so that a failed drop can send it back to where it
    // lay.
    posFirst = gameObject()->position();
}

// A level left mid-drag must not find its item still following the pointer when it returns.
void eventPrefabItemSpecial::OnDisable() { moving = false; }

// The item's own position is put at the pointer, so the drop is judged by where the pointer let
// go, not by the edges of the picture.
void eventPrefabItemSpecial::Update() {
    if (!moving) return;
    const pl::Vec3 p = world().camera().screenToWorld(world().input().mousePosition());
    gameObject()->setPosition({p.x, p.y, dragZ});
}

void eventPrefabItemSpecial::OnMouseUp() {
    // Only a press this item accepted is its drag to end.
    if (!moving) return;
    // Cleared before the drop rule runs, or Update would pull the item back to the pointer after
    // it was placed.
    moving = false;
    switch (typeGame) {
    case 1: eventMouseUpGameType1(); break;
    case 2: eventMouseUpGameType2(); break;
    case 3:
    case 4: eventMouseUpGameType3(); break;
    default: break;
    }
}

// No id is compared here: selectAnswer has already chosen slotOfItem from the picture's row. A
// miss goes back to the answer place, or to the start of the drag when there is no level or no
// such place.
void eventPrefabItemSpecial::eventMouseUpGameType1() {
    loadLevelSpecialType1* level = loadLevelSpecialType1::instanceLoadLevelSpecial;
    pl::GameObject* self = gameObject();
    const pl::Vec3 p = self->position();
    auto* box = self->getComponent<pl::BoxCollider2D>();
    if (!level || !box || !insideCollider(slotOfItem, p)) {
        if (level && level->posItemAnswer) self->setPosition(level->posItemAnswer->position());
        else self->setPosition(posFirst);
        return;
    }
    const float w = box->size.x;
    // Counted before the item joins the row, so it is the number of pictures already there. With
    // the question at x0 = -2 and a width of 1.5, the first answer lands at -2 + 1.5 * 1 = -0.5
    // and the second at 1.
    const auto n = static_cast<float>(slotOfItem->childCount());
    const pl::GameObject* question = slotOfItem->child(0);
    const float x0 = question ? question->localPosition.x : 0.0f;
    box->enabled = false;
    self->setParent(slotOfItem);
    const float s = level->itemScale;
    self->localScale = {s, s, s};
    self->localPosition = {x0 + w * n, 0, 0};
    // Set before selectAnswer, which reads it to know that a drop has been made and the tutorial
    // hand can go.
    level->isAnswerFirst = true;
    level->selectAnswer();
}

// The drop is judged by the slot's picture, not its collider. A miss and a wrong id both send the
// item back to where the drag began; only the wrong id is logged.
void eventPrefabItemSpecial::eventMouseUpGameType2() {
    loadLevelSpecialType2* level = loadLevelSpecialType2::instanceLoadLevelSpecialType2;
    pl::GameObject* self = gameObject();
    if (!insidePicture(slotOfItem, self->position())) {
        self->setPosition(posFirst);
        return;
    }
    if (!level || idOf(slotOfItem) != idItem) {
        self->setPosition(posFirst);
        pl::Log::info("FAIL");
        return;
    }
    if (auto* box = self->getComponent<pl::BoxCollider2D>()) box->enabled = false;
    if (level->posItemQues) self->setParent(level->posItemQues);
    // Comes after the change of parent and sets a world position, so the new parent's own place
    // does not shift the item.
    if (level->posItemAnswerNow) self->setPosition(level->posItemAnswerNow->position());
    level->isClickAnswerFirst = true;
    level->selectQuestion(false);
}

// Serves typeGame 3 and 4. Only a drop outside the slot's collider returns the item; on a match it
// snaps to the slot and the level moves on.
void eventPrefabItemSpecial::eventMouseUpGameType3() {
    pl::GameObject* self = gameObject();
    if (!insideCollider(slotOfItem, self->position())) {
        self->setPosition(posFirst);
        return;
    }
    if (idOf(slotOfItem) != idItem) return; // stays where it was let go
    if (auto* box = self->getComponent<pl::BoxCollider2D>()) box->enabled = false;
    // Also replaces the drag depth with the slot's own.
    self->setPosition(slotOfItem->position());
    if (loadLevelSpecialType3* level = loadLevelSpecialType3::instanceLoadLevelSpecialType3) {
        level->isClickAnswerFirst = true;
        level->selectAnswer();
    }
}
