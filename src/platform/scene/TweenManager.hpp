// Creates and advances tweens. Tweens run whether or not their object is active and die
// with it; kill stops them where they stand, rewind puts the start values back.
#pragma once
#include <vector>

#include "platform/scene/Tween.hpp"

namespace pl {

class TweenManager {
public:
    TweenManager() { tweens_.reserve(64); }
    Tween& scale(GameObject* obj, Vec3 to, float duration);
    Tween& move(GameObject* obj, Vec3 worldTo, float duration);
    Tween& moveLocal(GameObject* obj, Vec3 localTo, float duration);
    Tween& moveLocalX(GameObject* obj, float localX, float duration);
    Tween& moveY(GameObject* obj, float worldY, float duration);
    // Euler angles in degrees, each axis the shortest way.
    Tween& rotate(GameObject* obj, Vec3 eulerTo, float duration);
    Tween& fade(SpriteRenderer* sprite, float alphaTo, float duration);
    // A plain float owned by obj (for bars and counters); dies with obj.
    Tween& value(GameObject* obj, float* target, float to, float duration);

    // Stops every tween of obj; with complete, jumps them to their end first.
    void kill(GameObject* obj, bool complete = false);
    // Puts every started tween of obj back at its start values and stops it.
    void rewind(GameObject* obj);
    int countFor(const GameObject* obj) const;
    int running() const;
    void update(float dt);
    void clear() { tweens_.clear(); free_.clear(); }

private:
    Tween& make(GameObject* obj, TweenProp prop, Vec3 to, float duration);
    void apply(Tween& t, float eased);
    void capture(Tween& t);
    void retire(size_t index);
    std::vector<Tween> tweens_;
    std::vector<size_t> free_;
};

} // namespace pl
