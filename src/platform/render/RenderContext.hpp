// What a drawable component gets while the world collects a frame: its object's world
// transform and the buckets it adds draw commands to.
#pragma once
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

class Camera;

struct Xform {
    Vec3 pos;
    float rot = 0; // degrees about z
    Vec3 scale = Vec3::one();
};

struct WorldDraw {
    int sortingOrder;
    float z;
    long long order;
    DrawCmd cmd;
};

struct UiDraw {
    int canvasOrder;
    long long order;
    DrawCmd cmd;
};

struct RenderContext {
    const Camera* camera = nullptr;
    std::vector<WorldDraw>* world = nullptr;
    std::vector<UiDraw>* ui = nullptr;
    int canvasOrder = 0;
    bool grey = false;       // under a button that is not interactable
    float pressScale = 1.0f; // under a button held down
    Vec3 pressPivot;         // canvas point the press scale shrinks toward
    long long counter = 0;

    void addWorld(int sortingOrder, float z, const DrawCmd& c) { world->push_back({sortingOrder, z, counter++, c}); }
    void addUi(DrawCmd c);
    // Canvas space (px, centre origin, y up) to logical screen (top-left, y down).
    Vec2 canvasToScreen(Vec3 p) const {
        Vec3 q = pressPivot + (p - pressPivot) * pressScale;
        return {kLogicalWidth / 2.0f + q.x, kLogicalHeight / 2.0f - q.y};
    }
};

} // namespace pl
