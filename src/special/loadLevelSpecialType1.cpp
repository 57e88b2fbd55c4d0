// Type 1: the rows get one question picture each, then the answers come one at a time in a
// random order until every picture is used.
#include "loadLevelSpecialType1.hpp"

#include <algorithm>

#include "eventPrefabItemSpecial.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "slotLevelSpecial.hpp"
#include "special/SpecialFrame.hpp"

// Deals the pictures of a sorting puzzle and notices when they run out. OnEnable puts a question
// in each row and deals the first answer; from then on eventPrefabItemSpecial calls selectAnswer
// after each good drop, which deals the next answer or starts the win. arrIndexSelected holds
// every picture index dealt so far, questions included, and is what keeps a picture from coming
// twice. OnDisable destroys the dealt pictures so that the next activation starts afresh.
loadLevelSpecialType1* loadLevelSpecialType1::instanceLoadLevelSpecial = nullptr;

using special::contains;

pl::Component* loadLevelSpecialType1::cloneOnto(pl::GameObject& target) const {
    return pl::cloneComponent(*this, target);
}

void loadLevelSpecialType1::Awake() {
    world().resetOnTeardown(instanceLoadLevelSpecial);
}

void loadLevelSpecialType1::OnEnable() {
    instanceLoadLevelSpecial = this;
    // The questions must come first: selectQuestion clears arrIndexSelected, and an answer dealt
    // earlier could have used up a row's only picture.
    selectQuestion();
    selectAnswer();
    if (getSetInfoPlayer::isTutorialType1 == 0) StartCoroutine(hintGame(true));
    special::announceActive();
}

void loadLevelSpecialType1::OnDisable() {
    special::hideHand();
    for (pl::GameObject* slot : slotSpecial) {
        if (!slot) continue;
        // Walks a copy of the child list, so destroying a child cannot upset the loop. Answers
        // already placed are children of the slot and go here too.
        for (pl::GameObject* c : std::vector<pl::GameObject*>(slot->children())) world().destroy(c);
    }
    if (posItemAnswer) {
        const auto kids = posItemAnswer->children();
        // Starts at 1, so the first child of the answer place is kept.
        for (size_t i = 1; i < kids.size(); ++i) world().destroy(kids[i]);
    }
    itemSpecialAnw = nullptr;
    itemSpecialQues = nullptr;
    slotTutorial = nullptr;
}

// Returns a random unused index whose id equals row, or any unused index when row is 0, and -1
// when none is left. Only the shorter of the two lists' lengths is used, so an index fits both.
int loadLevelSpecialType1::drawPicture(int row) {
    const int count = static_cast<int>(std::min(iconItemSpecial.size(), idItemSpecial.size()));
    // Drawing again and again only ends if a fitting picture is left; make sure it is.
    bool any = false;
    for (int i = 0; i < count && !any; ++i)
        any = !contains(arrIndexSelected, i) && (row == 0 || idItemSpecial[i] == row);
    if (!any) return -1;
    for (;;) {
        const int a = world().random().range(0, count);
        if (!contains(arrIndexSelected, a) && (row == 0 || idItemSpecial[a] == row)) return a;
    }
}

void loadLevelSpecialType1::selectQuestion() {
    arrIndexSelected.clear();
    if (!prefabItemSpecial) return;
    for (pl::GameObject* slot : slotSpecial) {
        const auto* record = slot ? slot->getComponent<slotLevelSpecial>() : nullptr;
        if (!record) continue;
        const int a = drawPicture(record->idSlot);
        if (a < 0) continue; // a row without a picture of its own; the level check refuses it
        itemSpecialQues = world().instantiate(*prefabItemSpecial, slot);
        if (auto* sprite = itemSpecialQues->getComponent<pl::SpriteRenderer>()) sprite->sprite = iconItemSpecial[a];
        const pl::Vec3 s = slot->position();
        // The question stands spacingLeft from the slot's centre, and its local x becomes the
        // start from which dropped answers are spaced.
        itemSpecialQues->setPosition({s.x + spacingLeft, s.y, s.z});
        itemSpecialQues->localScale = {itemScale, itemScale, itemScale};
        arrIndexSelected.push_back(a);
    }
}

void loadLevelSpecialType1::selectAnswer() {
    // Has to come before the win branch: winSequence sets the flag to 1, after which this test
    // would fail and the hand would stay.
    if (isAnswerFirst && getSetInfoPlayer::isTutorialType1 == 0) StartCoroutine(hintGame(false));
    const int count = static_cast<int>(std::min(iconItemSpecial.size(), idItemSpecial.size()));
    // Nine pictures in three rows give three questions and six answers. The call in OnEnable and
    // the first five drops deal those answers; the sixth drop finds nine indices used and wins.
    if (static_cast<int>(arrIndexSelected.size()) >= count) {
        special::winSequence("isTutorialType1", &getSetInfoPlayer::isTutorialType1);
        StartCoroutine(waitWin());
        return;
    }
    const int b = drawPicture(0);
    if (b < 0 || !prefabItemSpecial || !posItemAnswer) return;
    itemSpecialAnw = world().instantiate(*prefabItemSpecial, posItemAnswer);
    itemSpecialAnw->localPosition = {};
    auto* item = itemSpecialAnw->getComponent<eventPrefabItemSpecial>();
    if (auto* sprite = itemSpecialAnw->getComponent<pl::SpriteRenderer>()) sprite->sprite = iconItemSpecial[b];
    // Ids count rows from 1 while slotSpecial counts from 0, so id 2 belongs to slotSpecial[1].
    const int k = idItemSpecial[b];
    // A row number the slots do not reach leaves the answer without a row; the check refuses it.
    pl::GameObject* slot = k >= 1 && k <= static_cast<int>(slotSpecial.size()) ? slotSpecial[k - 1] : nullptr;
    if (item) {
        item->idItem = k;
        item->slotOfItem = slot;
        item->typeGame = typeGame;
    }
    slotTutorial = slot;
    // The type 1 drop needs this box: without it every release counts as a miss, and its width
    // spaces the pictures in the row.
    itemSpecialAnw->addComponent<pl::BoxCollider2D>();
    arrIndexSelected.push_back(b);
}

// The true call waits and then shows the hand; the false call hides it and clears handWanted_, so
// a drop made during the wait also stops a hand that has not appeared yet.
pl::Task loadLevelSpecialType1::hintGame(bool iShow) {
    handWanted_ = iShow;
    if (!iShow) {
        special::hideHand();
        co_return;
    }
    co_await pl::seconds(timing.handDelay);
    if (!handWanted_ || !itemSpecialAnw || !slotTutorial) co_return;
    pl::Vec3 to = slotTutorial->position();
    // One spacingLeft reaches the question and a second goes past it: with the slot at 0 and
    // spacingLeft 1.5, the question is at 1.5 and the hand turns at 3.
    to.x += 2 * spacingLeft;
    special::showHand(itemSpecialAnw->position(), to, timing.handSeconds);
}

pl::Task loadLevelSpecialType1::waitWin() {
    co_await pl::seconds(timing.winDelay);
    special::openWinPanel();
}
