// Lays the children of its object out in a row along x while the object is active.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"

class sortColumn : public pl::Component {
public:
    float Spacing = 0; // world units between consecutive children along x

    void OnEnable() override;
    void OnDisable() override;

private:
    pl::Vec3 posFirstColumn;
};
