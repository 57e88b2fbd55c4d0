// The hidden-items level: taps on the level's hidden pictures show them one by one, and
// enough of them found wins. Reads the pointer itself; no dragging, no tutorial.
#pragma once
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "special/SpecialFrame.hpp"

class loadLevelSpecialType6 : public pl::Component {
public:
    int countItemFinish = 0; // items to find to win; at most the number of hidden items
    special::FrameTiming timing;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    pl::Task waitWin();

    int found() const { return countItemFinished; }

private:
    int countItemFinished = 0; // items found since activation; counts on past the win
};
