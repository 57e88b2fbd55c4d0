// A handle on one running animation of a property of a scene object. It stays valid however
// many tweens are made after it: once its tween has finished, been killed or died with its
// object, alive() says so and the setters do nothing. Start values are taken on the tween's
// first update; configure it right after creating it.
#pragma once
#include <cstddef>
#include <functional>

#include "platform/scene/Ease.hpp"

namespace pl {

class TweenManager;

enum class TweenProp { Scale, Position, LocalPosition, PositionY, Rotation, Fade, LocalPositionX, Float };
enum class LoopType { Restart, Yoyo };

class TweenHandle {
public:
    TweenHandle() = default; // refers to no tween

    bool alive() const;
    TweenHandle& setEase(Ease e);
    // count -1 loops without end.
    TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& onComplete(std::function<void()> fn);
    TweenHandle& setDelay(float s);

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, size_t index, unsigned generation)
        : manager_(manager), index_(index), generation_(generation) {}
    TweenManager* manager_ = nullptr;
    size_t index_ = 0;
    unsigned generation_ = 0;
};

} // namespace pl
