// One running animation of a property of a scene object, toward a target over a duration.
// Start values are taken on its first update; configure it right after creating it.
#pragma once
#include <functional>

#include "platform/scene/Ease.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

class GameObject;
class SpriteRenderer;

enum class TweenProp { Scale, Position, LocalPosition, PositionY, Rotation, Fade, LocalPositionX, Float };
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween& setEase(Ease e) { ease = e; return *this; }
    // count -1 loops without end.
    Tween& setLoops(int count, LoopType type = LoopType::Restart) { loops = count; loopType = type; return *this; }
    Tween& onComplete(std::function<void()> fn) { complete = std::move(fn); return *this; }
    Tween& setDelay(float s) { delay = s; return *this; }

    // State (read by the manager and tests).
    GameObject* target = nullptr;
    SpriteRenderer* sprite = nullptr; // fade target
    float* value = nullptr;           // Float target
    TweenProp prop = TweenProp::Scale;
    Vec3 from, to;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> complete;
    float elapsed = 0; // within the current loop
    int loopsDone = 0;
    bool started = false;
    bool alive = false;
    unsigned generation = 0;
};

} // namespace pl
