// The fixed-slot matching level (variants 3 and 4): up to three authored answer pictures,
// dealt anew on every activation, each dragged onto the one slot with its id.
// eventPrefabItemSpecial's drop rule for typeGame 3 and 4 judges a drop and calls selectAnswer().
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"
#include "platform/scene/Task.hpp"
#include "special/SpecialFrame.hpp"

class loadLevelSpecialType3 : public pl::Component {
public:
    static loadLevelSpecialType3* instanceLoadLevelSpecialType3; // the level in play

    // --- authored
    int typeGame = 3;                  // 3 or 4; copied into every answer; picks the tutorial flag
    pl::GameObject* parenSlot = nullptr;   // slots: slotLevelSpecial + box collider each
    pl::GameObject* parenAnswer = nullptr; // answers, at most three: sprite, eventPrefabItemSpecial, collider
    std::vector<std::string> sprIcon;  // the first N are dealt, N = answers
    std::vector<int> IdItem;           // parallel to sprIcon: the slot id of each picture
    special::FrameTiming timing;

    // --- runtime
    std::vector<int> arrIndexIconSelected;
    int countQuesSelected = 0;
    pl::GameObject* itemSpecialAnw = nullptr;
    pl::GameObject* slotTutorial = nullptr;
    bool isClickAnswerFirst = false;      // set by the first right drop, never cleared
    std::array<pl::Vec3, 3> posFirstItem; // authored places of the answers, restored at teardown

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void createQuestion();
    void selectItemTutorial();
    void selectAnswer();
    pl::Task hintGame(bool iShow);
    pl::Task waitWin();

    // Answers dealt this activation: the answers present, capped by the three places and
    // by the pictures authored.
    int answerCount() const;

private:
    bool tutorialPending() const; // either variant's first-time tutorial still to come
    pl::GameObject* slotFor(int id) const;
};
