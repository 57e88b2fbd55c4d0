// One column of a normal board: deals its pictures to its items in a new random order and
// fans the items out along y each time the level becomes active; collapses them when it goes.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"

class eventSetImageItem : public pl::Component {
public:
    std::vector<std::string> arrayImageItem; // the column's pictures (emoji), one per item
    std::vector<int> arrIdImage;             // picture id of each entry of arrayImageItem
    float Spacing = 0;                       // world units between rows along y; sign is the direction

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<int>& dealt() const { return listImageSelected; }

private:
    std::vector<int> listImageSelected; // indices dealt in this activation, in dealing order
    pl::Vec3 posFirstColumn;
};
