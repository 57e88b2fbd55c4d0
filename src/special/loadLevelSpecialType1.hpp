// Special type 1, sorting into rows: each row shows one question picture; one answer at a
// time waits at the answer position and is dragged into the row it belongs to.
#pragma once
#include <string>
#include <vector>

#include "SpecialFrame.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"

class loadLevelSpecialType1 : public pl::Component {
public:
    static loadLevelSpecialType1* instanceLoadLevelSpecial; // the type-1 level in play

    // Authored content. Invariants after the level check: iconItemSpecial and idItemSpecial
    // have the same length; slotSpecial[k] carries idSlot k + 1; every row has a picture.
    int typeGame = 1;
    const pl::GameObject* prefabItemSpecial = nullptr;
    std::vector<std::string> iconItemSpecial;
    std::vector<int> idItemSpecial; // row number (1-based) of each picture
    std::vector<pl::GameObject*> slotSpecial;
    float spacingLeft = 0;                // from a row's position to its question picture
    pl::GameObject* posItemAnswer = nullptr; // first child authored, kept at teardown
    float itemScale{};                    // placed and question pictures, in the row's space
    special::FrameTiming timing;

    // Runtime.
    std::vector<int> arrIndexSelected;
    pl::GameObject* itemSpecialQues = nullptr;
    pl::GameObject* itemSpecialAnw = nullptr;
    pl::GameObject* slotTutorial = nullptr;
    bool isAnswerFirst = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    pl::Component* cloneOnto(pl::GameObject& target) const override;

    void selectQuestion();
    void selectAnswer();
    pl::Task hintGame(bool iShow);
    pl::Task waitWin();

private:
    // Cleared by hintGame(false): a hand still waiting its 0.1 s then stays away, or a very
    // quick first drop would bring it back for the rest of the level.
    bool handWanted_ = false;
    // A picture index that is unused and, for a question, of the given row (0: any row);
    // -1 when none is left, which the level check rules out.
    int drawPicture(int row);
};
