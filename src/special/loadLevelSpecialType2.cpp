// Type 2: every question id gets its question pictures and one answer; questions are asked
// in id order, the answers stand in a row in a random order.
#include "loadLevelSpecialType2.hpp"

#include <algorithm>

#include "eventPrefabItemSpecial.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "slotLevelSpecial.hpp"
#include "special/SpecialFrame.hpp"

// Builds a level of questions asked one after another and moves through them as answers come in.
// Each activation creates the pictures under two parents, lays them out and opens the first
// question; deactivation destroys them and sets the counters back. The current question number
// ties it together: selectQuestion raises it, writes it into the slot, shows the pictures carrying
// it and picks the matching answer for the hand. Raising it past the last question starts the win.
loadLevelSpecialType2* loadLevelSpecialType2::instanceLoadLevelSpecialType2 = nullptr;

using special::contains;

pl::Component* loadLevelSpecialType2::cloneOnto(pl::GameObject& target) const {
    return pl::cloneComponent(*this, target);
}

void loadLevelSpecialType2::Awake() {
    world().resetOnTeardown(instanceLoadLevelSpecialType2);
}

void loadLevelSpecialType2::OnEnable() {
    instanceLoadLevelSpecialType2 = this;
    createQuestion();
    special::announceActive();
}

void loadLevelSpecialType2::OnDisable() {
    special::hideHand();
    // selectQuestion adds one before it uses this number, so the next activation must find 0 here
    // to open with question 1.
    idQuestionNow = 0;
    // createQuestion carries on from whatever cell indices it finds, so a picture count that is
    // not a multiple of three would shift the next layout without this reset.
    indexItemSortX = indexItemSortY = 0;
    // Walks a copy of the child list, so destroying children cannot disturb the iteration.
    if (posItemQues)
        for (pl::GameObject* c : std::vector<pl::GameObject*>(posItemQues->children())) world().destroy(c);
    if (posItemAnswer) {
        // Starts at index 1 because the first child is authored content that the next activation
        // still needs.
        const auto kids = posItemAnswer->children();
        for (size_t i = 1; i < kids.size(); ++i) world().destroy(kids[i]);
    }
    arrQuestion.clear();
    arrAnswer.clear();
    itemSpecialAnw = nullptr;
}

void loadLevelSpecialType2::createQuestion() {
    arrIdQuesSelected.clear();
    arrQuestion.clear();
    arrAnswer.clear();
    if (!prefabItemSpecial || !posItemQues || !posItemAnswer) return;
    const size_t count = std::min(sprIconItem.size(), idItem.size());
    for (int i = 0; i < countQuestion; ++i) {
        // Redraws until the id is new. This ends because fewer than countQuestion ids are taken
        // whenever a pass begins.
        int q = 0;
        do q = world().random().range(1, countQuestion + 1);
        while (contains(arrIdQuesSelected, q));
        for (size_t j = 0; j < count; ++j) {
            if (idItem[j] != q) continue;
            // The first countItemQuestion matches of an id become question pictures and the rest
            // become answers. With 3 per question, the second pass has a limit of 6: its first
            // three matches raise the size from 3 to 6, and the fourth is the answer.
            const bool question = arrQuestion.size() < static_cast<size_t>((i + 1) * countItemQuestion);
            pl::GameObject* o = world().instantiate(*prefabItemSpecial, question ? posItemQues : posItemAnswer);
            // Puts every picture on its parent's origin; the layout below and showAnswer work out
            // offsets from there.
            o->localPosition = {};
            auto* item = o->getComponent<eventPrefabItemSpecial>();
            auto* sprite = o->getComponent<pl::SpriteRenderer>();
            if (sprite) sprite->sprite = sprIconItem[j];
            if (item) item->idItem = q;
            if (question) {
                arrQuestion.push_back(o);
                continue;
            }
            if (item) {
                item->typeGame = typeGame;
                item->slotOfItem = slotGame;
            }
            slotTutorial = slotGame;
            if (sprite) sprite->sortingOrder = answerSortingOrder;
            // Answers get a collider here; question pictures leave the loop body earlier and get
            // none.
            o->addComponent<pl::BoxCollider2D>();
            arrAnswer.push_back(o);
        }
        arrIdQuesSelected.push_back(q);
    }

    // Every question picture starts at the same spot; runs of three fill the same cells, and
    // only the current question is visible.
    int c = 0;
    for (pl::GameObject* child : posItemQues->children()) {
        const pl::Vec3 p = child->position();
        const auto* sprite = child->getComponent<pl::SpriteRenderer>();
        const float w = sprite ? sprite->bounds().size.x : 0.0f;
        // Starts a new row below once a row is full. With countItemHozi 2, a run of three takes
        // cells (0,0), (1,0) and (0,-1).
        if (indexItemSortX != 0 && countItemHozi != 0 && indexItemSortX % countItemHozi == 0) {
            indexItemSortX = 0;
            --indexItemSortY;
        }
        // The picture's width sets the step in both directions, so rows are as far apart as
        // columns.
        const float step = w + spacingItemQuestion;
        child->setPosition({p.x + step * indexItemSortX, p.y + step * indexItemSortY, p.z});
        ++indexItemSortX;
        ++c;
        if (c % 3 == 0) indexItemSortX = indexItemSortY = 0;
    }
    selectQuestion(true);
    showAnswer();
    if (getSetInfoPlayer::isTutorialType2 == 0) StartCoroutine(hintGame(true));
}

void loadLevelSpecialType2::selectQuestion(bool isFirst) {
    if (isClickAnswerFirst && getSetInfoPlayer::isTutorialType2 == 0) StartCoroutine(hintGame(false));
    ++idQuestionNow;
    // With three questions the fourth call gets here. No answer carries id 4, so the search at the
    // end leaves itemSpecialAnw as it was.
    if (idQuestionNow > countQuestion) {
        special::winSequence("isTutorialType2", &getSetInfoPlayer::isTutorialType2);
        StartCoroutine(waitWin());
    } else {
        // Keeps the slot's id in step with the question.
        if (auto* slot = slotGame ? slotGame->getComponent<slotLevelSpecial>() : nullptr) slot->idSlot = idQuestionNow;
        if (posItemQues) {
            for (pl::GameObject* child : posItemQues->children()) {
                auto* sprite = child->getComponent<pl::SpriteRenderer>();
                const auto* item = child->getComponent<eventPrefabItemSpecial>();
                if (!sprite || !item) continue;
                const bool now = item->idItem == idQuestionNow;
                world().tweens().kill(child);
                world().tweens().fade(sprite, now ? 1.0f : 0.0f, now || !isFirst ? fadeSeconds : 0.0f);
                if (!now && isFirst) sprite->color.a = 0; // hidden at once, not faded
            }
        }
    }
    for (pl::GameObject* answer : arrAnswer) {
        const auto* item = answer->getComponent<eventPrefabItemSpecial>();
        if (item && item->idItem == idQuestionNow) {
            itemSpecialAnw = answer;
            break;
        }
    }
}

// Spreads the answers by drawing unused indices: the k-th one drawn moves k spacings to the right
// of the common start. With spacing 2 the offsets are 0, 2 and 4.
void loadLevelSpecialType2::showAnswer() {
    std::vector<int> used;
    const int n = static_cast<int>(arrAnswer.size());
    // Fewer answers than questions would keep the draw going for ever; the check rules it out.
    const int wanted = std::min(countQuestion, n);
    while (static_cast<int>(used.size()) < wanted) {
        const int r = world().random().range(0, n);
        if (contains(used, r)) continue;
        pl::GameObject* a = arrAnswer[static_cast<size_t>(r)];
        pl::Vec3 p = a->position();
        p.x += spacingItemAnswer * static_cast<float>(used.size());
        a->setPosition(p);
        used.push_back(r);
    }
}

pl::Task loadLevelSpecialType2::hintGame(bool iShow) {
    handWanted_ = iShow;
    if (!iShow) {
        special::hideHand();
        co_return;
    }
    co_await pl::seconds(timing.handDelay);
    // Checked after the wait, since the hint may have been withdrawn in the meantime.
    if (!handWanted_ || !itemSpecialAnw || !slotTutorial) co_return;
    special::showHand(itemSpecialAnw->position(), slotTutorial->position(), timing.handSeconds);
}

pl::Task loadLevelSpecialType2::waitWin() {
    co_await pl::seconds(timing.winDelay);
    special::openWinPanel();
}
