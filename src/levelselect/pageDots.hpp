// A row of dots under the level pages, one per page, the shown page's dot lit.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"

class pageDots : public pl::Component {
public:
    pl::GameObject* prbDot = nullptr; // one dot, carrying an Image
    float spacing = 0;                // between dot centres
    float maxWidth = 0;               // many pages shrink the row to this; 0: no limit
    pl::Color colorOn = pl::Color::white();
    pl::Color colorOff = pl::Color::white();
    float scaleOn = 1;

    void Update() override;

private:
    void rebuild(int pages);
    int shownPage_ = -1;
    float fit_ = 1; // the dots' scale once the row is shrunk to maxWidth
};
