// The memory level's deal, taps, pair judging and pulsing tutorial hand.
#include "loadLevelSpecialType5.hpp"

#include <algorithm>

#include "special/eventPrefabItemBai.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "special/SpecialFrame.hpp"

using special::contains;

namespace {
// Looks the shared hand up afresh on each call. It is null when no loader or no hand is set, so
// callers test the result.
pl::GameObject* hand() {
    loadLevels* loader = loadLevels::instanceLoadlevel;
    return loader ? loader->handTutorial : nullptr;
}
} // namespace

void loadLevelSpecialType5::OnEnable() {
    sortItem();
    special::announceActive();
}

// Hides the hand and gives back its size, then removes the cards. isNew is false during a mismatch
// pause, so it is set to true here or the next deal could ignore taps.
void loadLevelSpecialType5::OnDisable() {
    special::hideHand();
    restoreHand();
    // Takes the last child each time; the loop ends only because destroying a card lowers
    // childCount.
    if (parentBai)
        while (parentBai->childCount() > 0) world().destroy(parentBai->child(parentBai->childCount() - 1));
    itemFirst = itemLast = nullptr;
    isNew = isClickFirst = true;
}

// Deals distinct random pictures into a grid and collects the cards that share an id with one
// picture drawn beforehand. Those cards become the tutorial pair if at least two were dealt;
// otherwise pickTutorialPair searches the table.
void loadLevelSpecialType5::sortItem() {
    // A deal starts clean: ids or faces kept from a deal left mid-pause belong to cards that are gone.
    idItemFirst = idItemLast = 0;
    itemFirst = itemLast = childitemFirst = childitemLast = nullptr;
    itemFirstTutorial = itemLastTutorial = nullptr;

    const int P = static_cast<int>(std::min(sprIconItem.size(), idItem.size()));
    arrCoupleTutorial.clear();
    // Used as an index only inside the dealing loop, which does not run when P is 0.
    const int a = world().random().range(0, P);
    countTrue = 0;
    arrIconSelected.clear();
    countHozi = countVeti = 0;
    // Each picture is dealt at most once, so more cards than pictures would never finish dealing.
    const int cards = std::min(allItem, P);
    for (int i = 0; i < cards && prbItemBai && parentBai; ++i) {
        pl::GameObject* card = world().instantiate(*prbItemBai, parentBai);
        // Offsets count from the template's place under the parent. With 4 cards per row and
        // spacing 2, the sixth card is in column 1 of row 1 and moves by (2, 2).
        card->setPosition(card->position() + pl::Vec3{static_cast<float>(spacing * countHozi),
                                                      static_cast<float>(spacing * countVeti), 0});
        int d = world().random().range(0, P);
        while (contains(arrIconSelected, d)) d = world().random().range(0, P);
        if (auto* record = card->getComponent<eventPrefabItemBai>()) record->idItem = idItem[d];
        // Child 0 is the face and child 1 the back; pressAt and waitShow rely on the same order.
        if (pl::GameObject* face = card->child(0))
            if (auto* sprite = face->getComponent<pl::SpriteRenderer>()) sprite->sprite = sprIconItem[d];
        arrIconSelected.push_back(d);
        if (idItem[d] == idItem[a]) arrCoupleTutorial.push_back(card);
        if (++countHozi >= countItemHozi) {
            countHozi = 0;
            ++countVeti;
        }
    }
    // With fewer cards than pictures the drawn picture's partner may be missing; point the
    // hand at a pair that is really on the table.
    if (arrCoupleTutorial.size() < 2 && P > 0) pickTutorialPair();
    // Started after the deal, when the pair to point at is settled.
    if (getSetInfoPlayer::isTutorialType5 == 0) StartCoroutine(hintGame(true));
}

// Compares each card with the later ones and keeps the first two with equal ids. Id 0 stands for a
// card without a record and never matches. The break leaves only the inner loop; the filled list
// ends the outer one. Without a pair the list stays empty and hintGame shows nothing.
void loadLevelSpecialType5::pickTutorialPair() {
    arrCoupleTutorial.clear();
    if (!parentBai) return;
    auto idOf = [](pl::GameObject* c) {
        auto* r = c->getComponent<eventPrefabItemBai>();
        return r ? r->idItem : 0;
    };
    const auto& cards = parentBai->children();
    for (size_t i = 0; i < cards.size() && arrCoupleTutorial.empty(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (idOf(cards[i]) == idOf(cards[j]) && idOf(cards[i]) != 0) {
                arrCoupleTutorial = {cards[i], cards[j]};
                break;
            }
}

// A press turns a card and the release judges what is open, so a pair is decided when the pointer
// goes up. isNew shuts out both while a mismatch is being shown. Blocked input stops only the
// press.
void loadLevelSpecialType5::Update() {
    const pl::Input& in = world().input();
    if (in.getMouseButtonDown() && isNew && !special::inputBlocked()) {
        const pl::Vec3 p = world().camera().screenToWorld(in.mousePosition());
        pressAt({p.x, p.y});
    }
    if (in.getMouseButtonUp() && isNew) releasePair();
}

void loadLevelSpecialType5::pressAt(pl::Vec2 worldPoint) {
    pl::BoxCollider2D* box = world().overlapPoint(worldPoint);
    if (!box) return;
    pl::GameObject* card = box->gameObject();
    auto* record = card->getComponent<eventPrefabItemBai>();
    pl::GameObject* face = card->child(0);
    if (!record || !face || card->parent() != parentBai) return; // not a card of this deal
    // Comes before the face test, so a card that is already open still reacts to the press.
    world().tweens().scale(card, {pressScale, pressScale, pressScale}, pressSeconds);
    // An open card is not taken again, so a second tap on the first card cannot pair it with
    // itself.
    if (face->activeSelf()) return;
    unfold(face);
    // The flag alternates between the two halves of a pair: the first tap fills the First fields,
    // the next one the Last fields.
    if (isClickFirst) {
        childitemFirst = face;
        itemFirst = card;
        isClickFirst = false;
        idItemFirst = record->idItem;
        pl::Log::info("First");
        if (getSetInfoPlayer::isTutorialType5 == 0)
            clickTutorial(itemFirstTutorial && card->position() == itemFirstTutorial->position());
    } else {
        childitemLast = face;
        itemLast = card;
        isClickFirst = true;
        idItemLast = record->idItem;
        pl::Log::info("Last");
    }
}

// Id 0 means that half is still empty, which is why authored ids must be above 0. Ids 0 and 0 do
// nothing, 4 and 0 wait for a second card, 4 and 4 are a pair, and 4 and 7 start the pause.
void loadLevelSpecialType5::releasePair() {
    if (idItemFirst == idItemLast) {
        if (idItemFirst == 0) return;
        for (pl::GameObject* card : {itemFirst, itemLast}) {
            if (!card) continue;
            world().tweens().scale(card, {0, 0, 0}, pairSeconds).setEase(pl::Ease::InBack);
            // The card stays in the scene while it shrinks; without its collider it cannot be
            // tapped again.
            if (auto* box = card->getComponent<pl::BoxCollider2D>()) box->enabled = false;
        }
        pl::Log::info("True");
        // Emptied at once, so the next release does not count the same pair a second time.
        idItemFirst = idItemLast = 0;
        ++countTrue;
        // The exact match starts the win once, even if more pairs are found afterwards.
        if (countTrue == countCoupleFinish) {
            special::winSequence("isTutorialType5", &getSetInfoPlayer::isTutorialType5);
            StartCoroutine(waitWin());
        }
        if (!isFinishAnswerFirst && getSetInfoPlayer::isTutorialType5 == 0) {
            isFinishAnswerFirst = true;
            StartCoroutine(hintGame(false));
        }
        return;
    }
    if (idItemFirst == 0 || idItemLast == 0) return;
    pl::Log::info("False");
    // Set before the pause starts, so no third card can be turned and no release can judge the
    // same two again.
    isNew = false;
    StartCoroutine(waitShow());
}

// Swaps each face for its back after the pause and returns the card from its pressed size to its
// resting size.
pl::Task loadLevelSpecialType5::waitShow() {
    co_await pl::seconds(mismatchSeconds);
    for (pl::GameObject* face : {childitemFirst, childitemLast}) {
        if (!face) continue;
        face->SetActive(false);
        if (pl::GameObject* back = face->parent()->child(1)) unfold(back);
        world().tweens().scale(face->parent(), {restScale, restScale, restScale}, restSeconds);
    }
    // The ids are emptied before input opens again; otherwise the next release would judge the old
    // pair.
    idItemFirst = idItemLast = 0;
    isNew = true;
}

// Shows a side of the card by unfolding it from its middle, as if the card turned over.
void loadLevelSpecialType5::unfold(pl::GameObject* part) {
    part->SetActive(true);
    // Unfold to the size the template gives that side, whatever a cut-short turn left.
    const pl::GameObject* authored = prbItemBai ? prbItemBai->child(static_cast<size_t>(part->siblingIndex())) : nullptr;
    const pl::Vec3 full = authored ? authored->localScale : pl::Vec3::one();
    // Only the width starts at 0; height and depth are full from the beginning. A side authored at
    // (1, 1, 1) grows from (0, 1, 1).
    part->localScale = {0, full.y, full.z};
    world().tweens().scale(part, full, flipSeconds);
}

// Moves the hand to the other card of the pair if its first card was tapped, and to that first
// card after any other tap. Until hintGame has set the pair there is no target and the hand stays
// put.
void loadLevelSpecialType5::clickTutorial(bool isFirst) {
    pl::GameObject* h = hand();
    pl::GameObject* at = isFirst ? itemLastTutorial : itemFirstTutorial;
    if (h && at) h->setPosition(at->position());
}

// Both showing and hiding wait for the delay, and the hand is looked up only afterwards.
pl::Task loadLevelSpecialType5::hintGame(bool isShow) {
    co_await pl::seconds(timing.handDelay);
    pl::GameObject* h = hand();
    if (!h) co_return;
    if (isShow) {
        if (arrCoupleTutorial.size() < 2) co_return; // no pair on the table to point at
        h->SetActive(true);
        itemFirstTutorial = arrCoupleTutorial[0];
        itemLastTutorial = arrCoupleTutorial[1];
        // Saved before the pulse begins, and only if no size is held yet, so a size in mid-pulse
        // never replaces the original.
        if (!handScaleSaved_) {
            handScale_ = h->localScale;
            handScaleSaved_ = true;
        }
        world().tweens().scale(h, {handPulseScale, handPulseScale, handPulseScale}, handPulseSeconds)
            .setLoops(-1, pl::LoopType::Yoyo);
        h->setPosition(itemFirstTutorial->position());
    } else {
        special::hideHand();
        restoreHand();
    }
}

// The hand is shared with the other tutorials; give it back at the size it was lent.
void loadLevelSpecialType5::restoreHand() {
    // Does nothing unless a size is held, so it can run both after the first pair and again at
    // teardown.
    if (!handScaleSaved_) return;
    if (pl::GameObject* h = hand()) h->localScale = handScale_;
    handScaleSaved_ = false;
}

pl::Task loadLevelSpecialType5::waitWin() {
    co_await pl::seconds(timing.winDelay);
    special::openWinPanel();
}
