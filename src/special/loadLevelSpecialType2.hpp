// Special type 2, questions in turn: a group of question pictures is shown; the player drags
// the one answer of the row below that belongs to it onto the slot.
#pragma once
#include <string>
#include <vector>

#include "SpecialFrame.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"

class loadLevelSpecialType2 : public pl::Component {
public:
    static loadLevelSpecialType2* instanceLoadLevelSpecialType2; // the type-2 level in play

    // Authored content. Invariants after the level check: sprIconItem and idItem have the same
    // length; every id 1..countQuestion has countItemQuestion pictures plus exactly one answer.
    int typeGame = 2;
    int countQuestion = 0;
    int countItemQuestion = 0;
    int countItemHozi = 0;
    float spacingItemQuestion = 0;
    float spacingItemAnswer = 0;
    pl::GameObject* posItemQues = nullptr;   // no children of its own
    pl::GameObject* posItemAnswer = nullptr; // first child authored, kept at teardown
    pl::GameObject* posItemAnswerNow = nullptr;
    pl::GameObject* slotGame = nullptr;      // slotLevelSpecial + sprite renderer (the drop area)
    const pl::GameObject* prefabItemSpecial = nullptr;
    std::vector<std::string> sprIconItem;
    std::vector<int> idItem;
    // Set from levels/special.json.
    float fadeSeconds{};
    int answerSortingOrder{};
    special::FrameTiming timing;

    // Runtime.
    std::vector<int> arrIdQuesSelected;
    std::vector<pl::GameObject*> arrQuestion;
    std::vector<pl::GameObject*> arrAnswer;
    int indexItemSortX = 0, indexItemSortY = 0;
    int idQuestionNow = 0;
    pl::GameObject* slotTutorial = nullptr;
    pl::GameObject* itemSpecialAnw = nullptr;
    bool isClickAnswerFirst = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    pl::Component* cloneOnto(pl::GameObject& target) const override;

    void createQuestion();
    void selectQuestion(bool isFirst);
    void showAnswer();
    pl::Task hintGame(bool iShow);
    pl::Task waitWin();

private:
    // Cleared by hintGame(false): a hand still waiting its 0.1 s then stays away, or a very
    // quick first answer would bring it back for the rest of the level.
    bool handWanted_ = false;
};
