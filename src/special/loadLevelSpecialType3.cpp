// Deals the fixed-slot level's pictures, points the first-time hand at one answer and its
// slot, counts right drops and wins when every slot is filled.
#include "loadLevelSpecialType3.hpp"

#include <algorithm>

#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/slotLevelSpecial.hpp"

// Reuses the same authored answer objects on every activation and only changes their picture, id
// and target slot. OnEnable records where the answers stand before dealing, and OnDisable puts
// them back there with their colliders on. Each call of selectAnswer counts one right drop, and
// the count reaching the number of slots starts the win. The same count tells a waiting hand that
// it is no longer needed.
loadLevelSpecialType3* loadLevelSpecialType3::instanceLoadLevelSpecialType3 = nullptr;

void loadLevelSpecialType3::Awake() {
    world().resetOnTeardown(instanceLoadLevelSpecialType3);
}

void loadLevelSpecialType3::OnDestroy() {
    // Clears the pointer only if it still names this object, so a level enabled later keeps its
    // own entry.
    if (instanceLoadLevelSpecialType3 == this) instanceLoadLevelSpecialType3 = nullptr;
}

// Takes the smallest of the four sizes, so an index below the result is valid in each list. Four
// answers, three places and five pictures with ids give 3; a missing parent gives 0.
int loadLevelSpecialType3::answerCount() const {
    if (!parenAnswer) return 0;
    const size_t n = std::min({parenAnswer->childCount(), posFirstItem.size(), sprIcon.size(), IdItem.size()});
    return static_cast<int>(n);
}

void loadLevelSpecialType3::OnEnable() {
    instanceLoadLevelSpecialType3 = this;
    // Three places are kept; answers past them are never dealt (the level checks refuse them).
    for (size_t k = 0; parenAnswer && k < parenAnswer->childCount() && k < posFirstItem.size(); ++k)
        posFirstItem[k] = parenAnswer->child(k)->position();
    createQuestion();
    special::announceActive();
}

void loadLevelSpecialType3::OnDisable() {
    special::hideHand();
    for (size_t k = 0; parenAnswer && k < parenAnswer->childCount(); ++k) {
        pl::GameObject* answer = parenAnswer->child(k);
        if (k < posFirstItem.size()) answer->setPosition(posFirstItem[k]);
        // The answers outlive the activation, so a collider switched off during play would
        // otherwise stay off in the next one.
        if (auto* box = answer->getComponent<pl::BoxCollider2D>()) box->enabled = true;
    }
    // Must be 0 for the next round: both the win test and the hand's check count from there.
    countQuesSelected = 0;
}

// Returns null when no slot carries the id; hintGame then shows no hand.
pl::GameObject* loadLevelSpecialType3::slotFor(int id) const {
    pl::GameObject* found = nullptr; // with several matches the last one holds
    if (parenSlot)
        for (pl::GameObject* slot : parenSlot->children())
            if (auto* s = slot->getComponent<slotLevelSpecial>(); s && s->idSlot == id) found = slot;
    return found;
}

// Deals the first n pictures in random order by redrawing repeats. For n = 3, draws of 2, 2, 0, 1
// give the children pictures 2, 0 and 1.
void loadLevelSpecialType3::createQuestion() {
    arrIndexIconSelected.clear();
    const int n = answerCount();
    while (static_cast<int>(arrIndexIconSelected.size()) < n) {
        const int b = world().random().range(0, n);
        if (std::find(arrIndexIconSelected.begin(), arrIndexIconSelected.end(), b) != arrIndexIconSelected.end())
            continue;
        // The number of pictures dealt so far is also the index of the next child, so the
        // push_back must stay at the end of the pass.
        pl::GameObject* answer = parenAnswer->child(arrIndexIconSelected.size());
        if (auto* sprite = answer->getComponent<pl::SpriteRenderer>()) sprite->sprite = sprIcon[b];
        if (auto* item = answer->getComponent<eventPrefabItemSpecial>()) {
            item->idItem = IdItem[b];
            item->typeGame = typeGame;
            item->slotOfItem = slotFor(IdItem[b]);
        }
        arrIndexIconSelected.push_back(b);
    }
    selectItemTutorial();
}

// True while either variant's flag is 0, so selectAnswer may ask for hiding even when this
// variant's own tutorial is done. selectItemTutorial tests only its own variant's flag before
// showing the hand.
bool loadLevelSpecialType3::tutorialPending() const {
    return getSetInfoPlayer::isTutorialType3 == 0 || getSetInfoPlayer::isTutorialType4 == 0;
}

// Runs after the deal because it reads the id that the chosen answer has just received.
void loadLevelSpecialType3::selectItemTutorial() {
    const int n = answerCount();
    if (n == 0) return;
    itemSpecialAnw = parenAnswer->child(world().random().range(0, n));
    auto* item = itemSpecialAnw->getComponent<eventPrefabItemSpecial>();
    slotTutorial = item ? slotFor(item->idItem) : nullptr;
    if ((typeGame == 3 && getSetInfoPlayer::isTutorialType3 == 0) ||
        (typeGame == 4 && getSetInfoPlayer::isTutorialType4 == 0))
        StartCoroutine(hintGame(true));
}

void loadLevelSpecialType3::selectAnswer() {
    if (isClickAnswerFirst && tutorialPending()) StartCoroutine(hintGame(false));
    ++countQuesSelected;
    // Compares with the number of slots, not of answers. With three slots the third right drop
    // passes, and the exact match keeps a further call from starting the win again.
    if (!parenSlot || countQuesSelected != static_cast<int>(parenSlot->childCount())) return;
    // Each variant hands over its own tutorial flag; another typeGame wins without one.
    if (typeGame == 3) special::winSequence("isTutorialType3", &getSetInfoPlayer::isTutorialType3);
    else if (typeGame == 4) special::winSequence("isTutorialType4", &getSetInfoPlayer::isTutorialType4);
    else special::winSequence("", nullptr);
    StartCoroutine(waitWin());
}

pl::Task loadLevelSpecialType3::hintGame(bool iShow) {
    // Hiding does not wait; only showing goes through the delay.
    if (!iShow) {
        special::hideHand();
        co_return;
    }
    co_await pl::seconds(timing.handDelay);
    // A right drop inside the wait already did what the hand would show; the hiding it asked
    // for ran before the hand came. A slot-less answer (content the checks refuse) has
    // nowhere to point to.
    if (countQuesSelected == 0 && itemSpecialAnw && slotTutorial)
        special::showHand(itemSpecialAnw->position(), slotTutorial->position(), timing.handSeconds);
}

pl::Task loadLevelSpecialType3::waitWin() {
    co_await pl::seconds(timing.winDelay);
    special::openWinPanel();
}
