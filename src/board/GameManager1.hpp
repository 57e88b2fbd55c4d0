// The board controller of a normal level: reads the pointer every frame, draws lines from a
// picked item to one of the other kind, keeps the record of the couples, undoes couples by
// the removal rules, and judges the board once it is full.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"
#include "platform/scene/Task.hpp"

namespace pl {
class LineRenderer;
}

class eventPrefabItem;

class GameManager1 : public pl::Component {
public:
    using Couple = std::vector<eventPrefabItem*>; // [item drawn to, item drawn from]

    // The controller of the level made active last.
    static GameManager1* instanceGameManager1;

    int countColumn = 2;                     // authored: 2 two-column rules, else three-column
    const pl::GameObject* prefabLine = nullptr; // authored line template
    pl::GameObject* line = nullptr;          // the pending line, or none
    pl::GameObject* parentLine = nullptr;    // authored holder of every line
    bool clickFirst = true;                  // no press has hit an item since activation
    eventPrefabItem* itemBefore = nullptr;   // the selected item
    int indexCouple = 0;                     // the couple index issued last
    std::vector<int> arrSaveIndexCouple;     // couple indices, in the order made
    std::vector<Couple> arrAllCouple;        // entry k is the couple of arrSaveIndexCouple[k]
    int countCoupleFinish = 0; // authored: couples on a full board
    bool isWin = true;         // the verdict of the last judgement
    bool isHintFirst = false;  // the first-level hint may follow the next connection
    bool isClickQuestion = false; // a line is pending
    bool isClickAnswer = true;    // no line pending: picking an item creates one
    bool isclickDrag = false;     // the current press began on an item

    // Tuning, set from levels/board.json by the level builder.
    float zoomScale{}, restScale{}, zoomSeconds{};
    float lineZ{};
    double showPanelDelay{};
    pl::Color lineColor = pl::Color::white(); // the template's colour, restored on a fresh judgement
    pl::Color wrongColor = pl::Color::red();  // the judging colour of a wrong couple's line: pure red
    // A wrong line is also dashed and crossed out, so it reads as wrong without its colour.
    float wrongDash{}, wrongMarkSize{}, wrongOutline{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void clickQuestion(eventPrefabItem* X);
    void connecting(eventPrefabItem* T);
    void createIndexCouple();
    void saveCouple(eventPrefabItem* T);
    void resetItemConnected(eventPrefabItem* X);
    void resetCoincidentColumn(eventPrefabItem* M, int column);
    void resetDoubleItem(eventPrefabItem* M);
    void zoomOut(eventPrefabItem* X);
    void checkWinLose();
    void hideShowPopupWinLose();
    void markLine(pl::LineRenderer& r, bool wrong) const;

    // Lines under parentLine that carry a couple index (the pending line excluded).
    std::vector<pl::GameObject*> linesOf(int index) const;
    // Every item of the board, column by column (from the hint component's column container).
    std::vector<eventPrefabItem*> allItems() const;
    // Empty when the board keeps every rule the couples must keep, else what broke.
    std::string checkInvariants() const;

private:
    pl::Task waitZoomIn(eventPrefabItem* X);
    pl::Task waitShowPanel(bool isCheck);
    eventPrefabItem* hitItem(pl::Vec2 worldPoint) const;
    int findCouple(int index) const; // position in the couple lists, or -1
    void removeAt(int position);
    void destroyLines(int index);
    void setLineEnd(int end, pl::Vec3 p);
    pl::Vec3 pointOf(const eventPrefabItem* item) const;
    static bool isFirstLevel();
};
