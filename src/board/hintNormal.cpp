// Hint pick and display on a normal board, and the first-level tutorial start.
#include "hintNormal.hpp"

#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "flow/loadLevels.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/Ease.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/ReplayMode.hpp"

// Finds two items of different kinds that share a picture id and are not yet rightly connected,
// and shows them with the loader's hand and line. Each query rebuilds the candidate list, the
// partner search runs over that list, and a successful pick becomes hint marks, line ends and a
// looping hand tween. The hand, line and button belong to the loader, not to the level, so
// disabling the component hides them and drops its item pointers.
hintNormal* hintNormal::instanceHint = nullptr;

namespace {
// Replaying counts too: with levelPlayed() at 5 the first test fails, yet a page-view replay of
// level 0 still returns true.
bool isFirstLevel() {
    return getSetInfoPlayer::levelPlayed() == 0 ||
           (ReplayMode::isPlayFromPageView && ReplayMode::levelFromPageView == 0);
}
} // namespace

void hintNormal::Awake() {
    world().resetOnTeardown(instanceHint);
    world().resetOnTeardown(BoardHints::published);
}

void hintNormal::Start() { publish(); }

void hintNormal::OnEnable() {
    publish();
    if (parentColumn && parentColumn->parent()) pl::Log::info(parentColumn->parent()->name());
    if (isFirstLevel()) StartCoroutine(waitHintLevel1());
}

void hintNormal::OnDisable() {
    hideShowTutorial(false);
    arrItemHint.clear();
    itemhint1 = itemhint2 = nullptr;
}

void hintNormal::getAllItem() {
    arrItemHint.clear();
    if (!parentColumn) return;
    const GameManager1* board = GameManager1::instanceGameManager1;
    // Without a published board the two-column rule applies.
    const bool twoColumns = !board || board->countColumn == 2;
    for (pl::GameObject* column : parentColumn->children()) {
        for (pl::GameObject* o : column->children()) {
            auto* item = o->getComponent<eventPrefabItem>();
            if (!item) continue;
            bool candidate = false;
            // One right couple settles an outer item, or a middle item on two columns, so either
            // flag rules it out. A middle item on three columns needs both: with isTrueCouple1
            // true and isTrueCouple3 false it stays a candidate.
            if (item->typeItem == ItemType::Outer || (item->typeItem == ItemType::Middle && twoColumns))
                candidate = !item->isTrueCouple1 && !item->isTrueCouple3;
            else if (item->typeItem == ItemType::Middle)
                candidate = !(item->isTrueCouple1 && item->isTrueCouple3);
            if (candidate) arrItemHint.push_back(item);
        }
    }
}

// Searches arrItemHint as getAllItem last left it, so callers refresh the list first. The first
// match in column order wins; null means no candidate fits.
eventPrefabItem* hintNormal::partnerOf(const eventPrefabItem* item) const {
    for (eventPrefabItem* other : arrItemHint)
        if (other->typeItem != item->typeItem && other->idCouple == item->idCouple) return other;
    return nullptr;
}

void hintNormal::publish() {
    instanceHint = this;
    published = this;
}

// Both steps rebuild the same list and do nothing visible when it holds no pair, so a failed
// request leaves the hand hidden and the button usable.
void hintNormal::showOneHint() {
    hideShowTutorial(true);
    randomItem();
}

// An inactive level answers false even when it has no pair left, so false alone does not promise
// that a hint can be shown.
bool hintNormal::hasNothingToShow() { return gameObject()->activeInHierarchy() && !canShowHint(); }

bool hintNormal::canShowHint() {
    getAllItem();
    for (eventPrefabItem* item : arrItemHint)
        if (partnerOf(item)) return true;
    return false;
}

void hintNormal::randomItem() {
    getAllItem();
    if (arrItemHint.empty()) return;
    eventPrefabItem* first = arrItemHint[static_cast<size_t>(world().random().range(0, static_cast<int>(arrItemHint.size())))];
    eventPrefabItem* second = partnerOf(first);
    // A candidate without a partner cannot be shown; take the first one that has one.
    for (size_t k = 0; !second && k < arrItemHint.size(); ++k) {
        first = arrItemHint[k];
        second = partnerOf(first);
    }
    if (!second) return;
    // Only the pair shown now carries the mark, so an earlier pick cannot linger.
    if (parentColumn)
        for (pl::GameObject* column : parentColumn->children())
            for (pl::GameObject* o : column->children())
                if (auto* item = o->getComponent<eventPrefabItem>()) item->isHint = false;
    // Stored only once a full pair is known; a pick that fails returns earlier and keeps the
    // previous pair and its marks.
    itemhint1 = first;
    itemhint2 = second;
    const pl::Vec3 p1 = first->gameObject()->position(), p2 = second->gameObject()->position();
    loadLevels* loader = loadLevels::instanceLoadlevel;
    if (loader && loader->lineTutorial)
        if (auto* l = loader->lineTutorial->getComponent<pl::LineRenderer>()) {
            l->setPosition(0, {p1.x, p1.y, lineZ});
            l->setPosition(1, {p2.x, p2.y, lineZ});
        }
    first->isHint = second->isHint = true;
    if (loader && loader->handTutorial) {
        pl::GameObject* hand = loader->handTutorial;
        // The hand's tween loops without end, so the one from an earlier hint must be stopped
        // before the hand is placed at the new start, or both would move it.
        world().tweens().kill(hand);
        hand->setPosition({p1.x, p1.y, handZ});
        world().tweens().moveLocal(hand, {p2.x, p2.y, handZ}, handSeconds).setEase(pl::Ease::Linear).setLoops(-1, pl::LoopType::Yoyo);
    }
}

void hintNormal::hideShowTutorial(bool isShow) {
    loadLevels* loader = loadLevels::instanceLoadlevel;
    if (!loader) return;
    auto* button = loader->btnHint ? loader->btnHint->getComponent<pl::Button>() : nullptr;
    if (isShow) {
        // Nothing to show: the hand stays hidden and the button as it was.
        if (!canShowHint()) return;
        if (loader->handTutorial) loader->handTutorial->SetActive(true);
        if (loader->lineTutorial) loader->lineTutorial->SetActive(true);
        // The button stays disabled for as long as the hint is displayed; the hiding branch
        // enables it again.
        if (button) button->interactable = false;
        return;
    }
    if (!loader->handTutorial || !button) return;
    pl::Log::info(loader->handTutorial->name());
    loader->handTutorial->SetActive(false);
    if (loader->lineTutorial) loader->lineTutorial->SetActive(false);
    world().tweens().kill(loader->handTutorial);
    button->interactable = true;
}

// The loader and board are looked up after the delay, so the calls go to the instances current at
// that moment, and either may be absent.
pl::Task hintNormal::waitHintLevel1() {
    co_await pl::seconds(firstHintDelay);
    if (loadLevels* loader = loadLevels::instanceLoadlevel) loader->hintGame(true);
    if (GameManager1* board = GameManager1::instanceGameManager1) board->isHintFirst = false;
}
