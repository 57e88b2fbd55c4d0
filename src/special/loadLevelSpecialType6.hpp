// The hidden-items level: taps on the level's hidden pictures show them one by one, and
// enough of them found wins. Reads the pointer itself; no dragging, no tutorial.
#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"
#include "platform/scene/Task.hpp"
#include "special/SpecialFrame.hpp"

class loadLevelSpecialType6 : public pl::Component {
public:
    int countItemFinish = 0; // items to find to win; at most the number of hidden items
    special::FrameTiming timing;
    float revealSeconds{}; // a found item pops up to its size (levels/special.json)

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    pl::Task waitWin();

    int found() const { return countItemFinished; }

private:
    int countItemFinished = 0; // items found since activation; counts on past the win
    std::vector<pl::Vec3> sizes_; // each item's authored scale, what its pop grows to
};
