// The memory level: a grid of face-down cards; two turned cards with the same id are a pair
// and shrink away, two different ones turn back after a short pause. Enough pairs win.
// Reads the pointer itself every frame; the first-time tutorial is a pulsing hand.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"
#include "platform/scene/Task.hpp"
#include "special/SpecialFrame.hpp"

class loadLevelSpecialType5 : public pl::Component {
public:
    // --- authored
    int countCoupleFinish = 0;                // pairs to find to win
    const pl::GameObject* prbItemBai = nullptr; // card: eventPrefabItemBai, collider, face first
    pl::GameObject* parentBai = nullptr;      // parent and origin of the cards
    int allItem = 0;                          // cards dealt, at most sprIconItem.size()
    int countItemHozi = 1;                    // cards per grid row
    int spacing = 1;                          // grid step in whole world units
    std::vector<std::string> sprIconItem;     // card pictures
    std::vector<int> idItem;                  // parallel to sprIconItem; equal ids pair; > 0
    // Timing and look of the cards and the hand, set from levels/special.json.
    float pressScale{}, pressSeconds{};
    float restScale{}, restSeconds{};
    float pairSeconds{};
    double mismatchSeconds{};
    float flipSeconds{}; // the face (or the back) unfolds across the card
    float handPulseScale{}, handPulseSeconds{};
    special::FrameTiming timing;

    // --- runtime
    int countHozi = 0, countVeti = 0;
    std::vector<int> arrIconSelected;
    std::vector<pl::GameObject*> arrCoupleTutorial;
    pl::GameObject* itemFirstTutorial = nullptr;
    pl::GameObject* itemLastTutorial = nullptr;
    bool isClickFirst = true;
    bool isNew = true;
    int idItemFirst = 0, idItemLast = 0;
    pl::GameObject* itemFirst = nullptr;
    pl::GameObject* itemLast = nullptr;
    pl::GameObject* childitemFirst = nullptr;
    pl::GameObject* childitemLast = nullptr;
    int countTrue = 0;
    bool isFinishAnswerFirst = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void sortItem();
    void clickTutorial(bool isFirst);
    pl::Task waitShow();
    pl::Task hintGame(bool isShow);
    pl::Task waitWin();

private:
    void pressAt(pl::Vec2 worldPoint);
    void releasePair();
    void unfold(pl::GameObject* part);
    void pickTutorialPair(); // the first pair of the deal
    void restoreHand();
    bool handScaleSaved_ = false;
    pl::Vec3 handScale_;
};
