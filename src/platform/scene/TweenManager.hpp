// Creates and advances tweens. Tweens run whether or not their object is active and die
// with it; kill stops them where they stand, rewind puts the start values back.
#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Math.hpp"
#include "platform/scene/Tween.hpp"

namespace pl {

class GameObject;
class SpriteRenderer;

class TweenManager {
public:
    TweenManager() { tweens_.reserve(64); }
    TweenHandle scale(GameObject* obj, Vec3 to, float duration);
    TweenHandle move(GameObject* obj, Vec3 worldTo, float duration);
    TweenHandle moveLocal(GameObject* obj, Vec3 localTo, float duration);
    TweenHandle moveLocalX(GameObject* obj, float localX, float duration);
    TweenHandle moveY(GameObject* obj, float worldY, float duration);
    // Euler angles in degrees, each axis the shortest way.
    TweenHandle rotate(GameObject* obj, Vec3 eulerTo, float duration);
    TweenHandle fade(SpriteRenderer* sprite, float alphaTo, float duration);
    // A plain float owned by obj (for bars and counters); dies with obj.
    TweenHandle value(GameObject* obj, float* target, float to, float duration);

    // Stops every tween of obj; with complete, jumps them to their end first.
    void kill(GameObject* obj, bool complete = false);
    // Puts every started tween of obj back at its start values and stops it.
    void rewind(GameObject* obj);
    int countFor(const GameObject* obj) const;
    int running() const;
    void update(float dt);
    void clear();

private:
    friend class TweenHandle;
    struct Tween {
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
        unsigned generation = 0; // bumped each time the slot is reused, so old handles miss
    };

    TweenHandle make(GameObject* obj, TweenProp prop, Vec3 to, float duration);
    Tween* find(size_t index, unsigned generation);
    void apply(Tween& t, float eased);
    void capture(Tween& t);
    void retire(size_t index);
    std::vector<Tween> tweens_;
    std::vector<size_t> free_;
};

} // namespace pl
