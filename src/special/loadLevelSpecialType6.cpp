// Hidden items: each direct child of the level carries a sprite (disabled while hidden) and a
// collider; the first tap on one shows it and counts it.
#include "loadLevelSpecialType6.hpp"

#include "platform/scene/BoxCollider2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "special/SpecialFrame.hpp"

void loadLevelSpecialType6::Awake() {
    for (pl::GameObject* item : gameObject()->children()) sizes_.push_back(item->localScale);
}

void loadLevelSpecialType6::OnEnable() {
    countItemFinished = 0;
    special::announceActive();
}

void loadLevelSpecialType6::Update() {
    const pl::Input& in = world().input();
    if (!in.getMouseButtonDown() || special::inputBlocked()) return;
    const pl::Vec3 p = world().camera().screenToWorld(in.mousePosition());
    pl::BoxCollider2D* box = world().overlapPoint({p.x, p.y});
    if (!box) return;
    // Only this level's own items count; a collider of anything else is not a hidden item.
    pl::GameObject* item = box->gameObject();
    if (item->parent() != gameObject()) return;
    auto* sprite = item->getComponent<pl::SpriteRenderer>();
    if (!sprite || sprite->enabled) return;
    sprite->enabled = true;
    const size_t k = static_cast<size_t>(item->siblingIndex());
    const pl::Vec3 full = k < sizes_.size() ? sizes_[k] : item->localScale;
    item->localScale = full * 0.5f;
    world().tweens().scale(item, full, revealSeconds).setEase(pl::Ease::OutBack);
    ++countItemFinished;
    if (countItemFinished == countItemFinish) {
        special::winSequence("", nullptr); // this type has no tutorial
        StartCoroutine(waitWin());
    }
}

void loadLevelSpecialType6::OnDisable() {
    for (pl::GameObject* item : gameObject()->children())
        if (auto* sprite = item->getComponent<pl::SpriteRenderer>()) sprite->enabled = false;
}

pl::Task loadLevelSpecialType6::waitWin() {
    co_await pl::seconds(timing.winDelay);
    special::openWinPanel();
}
