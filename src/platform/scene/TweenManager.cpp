// Tween stepping: loops (restart or yoyo), easing, start capture, kill and rewind.
// Finished tweens leave their slot for reuse, so a steady state allocates nothing.
#include "platform/scene/TweenManager.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pl {

namespace {
// Animates object properties from slots in one vector. A factory method fills a slot and returns a
// handle of index and generation, through which the setters reach the tween while it lives.
// update() spends the delay, captures the start value, advances the loops and writes the eased
// value. Ending a tween by any route goes through retire(), which frees the slot for the next
// make().
float shortestTarget(float from, float to) {
    // The result may lie outside 0..360 so that a plain lerp takes the short way: from 350 to 10
    // the remainder is -340, which becomes 20, and the target is 370.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}
} // namespace

TweenHandle TweenManager::make(GameObject* obj, TweenProp prop, Vec3 to, float duration) {
    size_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = tweens_.size();
        tweens_.emplace_back();
    }
    Tween& t = tweens_[i];
    // The count must outlive the reset below: a handle made with generation 3 misses once the slot
    // is at 4, although the index is the same.
    unsigned gen = t.generation + 1;
    t = Tween{};
    t.generation = gen;
    t.target = obj;
    t.prop = prop;
    t.to = to;
    t.duration = duration;
    t.alive = true;
    return TweenHandle(this, i, gen);
}

TweenManager::Tween* TweenManager::find(size_t index, unsigned generation) {
    if (index >= tweens_.size()) return nullptr;
    Tween& t = tweens_[index];
    // Both tests are needed: a retired slot keeps its generation until it is reused, so the number
    // alone would still match.
    return t.alive && t.generation == generation ? &t : nullptr;
}

void TweenManager::clear() {
    // Slots stay (with their generations) so that handles from before the clear miss.
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].alive) retire(i);
}

TweenHandle TweenManager::scale(GameObject* o, Vec3 to, float d) { return make(o, TweenProp::Scale, to, d); }
TweenHandle TweenManager::move(GameObject* o, Vec3 to, float d) { return make(o, TweenProp::Position, to, d); }
TweenHandle TweenManager::moveLocal(GameObject* o, Vec3 to, float d) { return make(o, TweenProp::LocalPosition, to, d); }
TweenHandle TweenManager::moveLocalX(GameObject* o, float x, float d) { return make(o, TweenProp::LocalPositionX, {x, 0, 0}, d); }
TweenHandle TweenManager::moveY(GameObject* o, float y, float d) { return make(o, TweenProp::PositionY, {0, y, 0}, d); }
TweenHandle TweenManager::rotate(GameObject* o, Vec3 e, float d) { return make(o, TweenProp::Rotation, e, d); }

TweenHandle TweenManager::fade(SpriteRenderer* s, float a, float d) {
    // Without a sprite the target is null, and the next update() retires the tween without calling
    // its completion.
    TweenHandle h = make(s ? s->gameObject() : nullptr, TweenProp::Fade, {a, 0, 0}, d);
    tweens_[h.index_].sprite = s;
    return h;
}

TweenHandle TweenManager::value(GameObject* o, float* target, float to, float d) {
    TweenHandle h = make(o, TweenProp::Float, {to, 0, 0}, d);
    tweens_[h.index_].value = target;
    return h;
}

bool TweenHandle::alive() const { return manager_ && manager_->find(index_, generation_); }

TweenHandle& TweenHandle::setEase(Ease e) {
    if (auto* t = manager_ ? manager_->find(index_, generation_) : nullptr) t->ease = e;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
    if (auto* t = manager_ ? manager_->find(index_, generation_) : nullptr) {
        t->loops = count;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* t = manager_ ? manager_->find(index_, generation_) : nullptr) t->complete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::setDelay(float s) {
    if (auto* t = manager_ ? manager_->find(index_, generation_) : nullptr) t->delay = s;
    return *this;
}

void TweenManager::capture(Tween& t) {
    GameObject* o = t.target;
    switch (t.prop) {
    case TweenProp::Scale: t.from = o->localScale; break;
    case TweenProp::Position: t.from = o->position(); break;
    case TweenProp::LocalPosition: t.from = o->localPosition; break;
    case TweenProp::LocalPositionX: t.from = {o->localPosition.x, 0, 0}; break;
    case TweenProp::PositionY: t.from = {0, o->position().y, 0}; break;
    case TweenProp::Rotation:
        t.from = o->localEuler;
        // The end is rewritten once, at capture, so later loops run between the same two angles.
        t.to = {shortestTarget(t.from.x, t.to.x), shortestTarget(t.from.y, t.to.y), shortestTarget(t.from.z, t.to.z)};
        break;
    case TweenProp::Fade: t.from = {t.sprite ? t.sprite->color.a : 0, 0, 0}; break;
    case TweenProp::Float: t.from = {t.value ? *t.value : 0, 0, 0}; break;
    }
    t.started = true;
}

void TweenManager::apply(Tween& t, float k) {
    GameObject* o = t.target;
    // k is not clamped here, so an ease that leaves 0..1 carries the property past its ends.
    Vec3 v = lerp(t.from, t.to, k);
    switch (t.prop) {
    case TweenProp::Scale: o->localScale = v; break;
    case TweenProp::Position: o->setPosition(v); break;
    case TweenProp::LocalPosition: o->localPosition = v; break;
    // Writes x alone, leaving y and z to whatever else moves the object.
    case TweenProp::LocalPositionX: o->localPosition.x = v.x; break;
    case TweenProp::PositionY: {
        // Reads the position afresh so that x and z changes made by others since the last frame
        // survive.
        Vec3 p = o->position();
        p.y = v.y;
        o->setPosition(p);
        break;
    }
    case TweenProp::Rotation: o->localEuler = v; break;
    case TweenProp::Fade:
        if (t.sprite) t.sprite->color.a = v.x;
        break;
    case TweenProp::Float:
        if (t.value) *t.value = v.x;
        break;
    }
}

void TweenManager::retire(size_t i) {
    tweens_[i].alive = false;
    // Dropping the callback now releases what it captured, rather than when the slot is reused.
    tweens_[i].complete = nullptr;
    // Callers check alive first; a slot listed twice would be handed to two tweens.
    free_.push_back(i);
}

void TweenManager::update(float dt) {
    // Tweens appended by a completion callback during this pass wait for the next update.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (!t.alive) continue;
        if (!t.target) {
            retire(i);
            continue;
        }
        float step = dt;
        if (t.delay > 0) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // With a delay of 0.05 left and a frame of 0.08, delay becomes -0.03 and the tween
            // advances by 0.03.
            step = -t.delay; // carry the rest of the frame into the tween
        }
        if (!t.started) capture(t);
        t.elapsed += step;
        bool finished = false;
        while (t.duration <= 0 || t.elapsed >= t.duration) {
            // Time past the end goes into the next loop: 0.6 elapsed of 0.5 leaves 0.1. A long
            // frame can finish several loops here.
            t.elapsed = t.duration <= 0 ? 0 : t.elapsed - t.duration;
            ++t.loopsDone;
            // A count of 0 plays once, like 1; a negative count does not finish here.
            if (t.loops >= 0 && t.loopsDone >= std::max(1, t.loops)) {
                finished = true;
                break;
            }
            if (t.duration <= 0) break; // endless zero-length tween: one loop per frame
        }
        if (finished) {
            // A yoyo with an even number of loops ends where it began, so two loops finish at 0.
            // The end value skips the ease and lands on the end itself.
            bool backwards = t.loopType == LoopType::Yoyo && (t.loopsDone % 2 == 0);
            apply(t, backwards ? 0.0f : 1.0f);
            // Moved out first because retire() clears it. The slot is free by the time the
            // callback runs, so a tween made there may take it.
            auto done = std::move(t.complete);
            retire(i);
            if (done) done(); // may create tweens: t is not touched after this
            continue;
        }
        float u = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
        // An odd number of finished loops means the way back. Time is mirrored before easing, so
        // the curve itself plays in reverse: u 0.25 is evaluated at 0.75.
        bool backwards = t.loopType == LoopType::Yoyo && (t.loopsDone % 2 == 1);
        apply(t, evaluate(t.ease, backwards ? 1.0f - u : u));
    }
}

void TweenManager::kill(GameObject* obj, bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (!t.alive || t.target != obj) continue;
        if (complete) {
            // A tween still waiting out its delay needs its start captured, since this also
            // settles the shortest rotation target.
            if (!t.started) capture(t);
            apply(t, 1.0f);
            auto done = std::move(t.complete);
            retire(i);
            if (done) done();
        } else {
            retire(i);
        }
    }
}

void TweenManager::rewind(GameObject* obj) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (!t.alive || t.target != obj) continue;
        // A tween that has not started has written nothing, and its start is still zero, so
        // applying it would wipe the property.
        if (t.started) apply(t, 0.0f);
        retire(i);
    }
}

int TweenManager::countFor(const GameObject* obj) const {
    int c = 0;
    // Tweens still in their delay count too.
    for (auto& t : tweens_) c += t.alive && t.target == obj;
    return c;
}

int TweenManager::running() const {
    int c = 0;
    for (auto& t : tweens_) c += t.alive;
    return c;
}

} // namespace pl
