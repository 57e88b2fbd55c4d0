// Particle bursts: emission from the object's world position, simple ballistic motion,
// shrink and fade at the end of life. The pool is sized once, so playing never allocates.
#include "platform/render/ParticleSystem.hpp"

#include <cmath>

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace pl {

// Runs short bursts of sprites from a fixed pool. Awake sizes the pool, Play fills it from the
// object's current world position, simulate ages and moves what is alive, and collect turns each
// live particle into one world draw command. liveCount_ ties them together: at zero, simulate and
// collect return at once.
void ParticleSystem::Awake() { particles_.resize(static_cast<size_t>(burstCount > 0 ? burstCount : 0)); }

void ParticleSystem::OnDestroy() { liveCount_ = 0; }

void ParticleSystem::Play(bool withChildren) {
    ++playCount_;
    if (particles_.size() < static_cast<size_t>(burstCount)) particles_.resize(burstCount);
    Random& rnd = gameObject()->world().fxRandom();
    Vec3 origin = gameObject()->position();
    // Replaying starts again at slot 0, so a new burst of the same size replaces particles still
    // in flight instead of adding to them.
    liveCount_ = 0;
    for (int i = 0; i < burstCount; ++i) {
        Particle& p = particles_[i];
        // With the default angle 90 and spread 70, directions fall between 20 and 160 degrees,
        // where 90 is straight up.
        float a = (angle + rnd.rangef(-spread, spread)) * 3.14159265f / 180.0f;
        float speed = rnd.rangef(speedMin, speedMax);
        p.pos = origin;
        p.vel = {std::cos(a) * speed, std::sin(a) * speed, 0};
        p.age = 0;
        p.life = rnd.rangef(lifeMin, lifeMax);
        p.size = rnd.rangef(sizeMin, sizeMax);
        p.rot = rnd.rangef(0, 360);
        p.spin = rnd.rangef(-spinMax, spinMax);
        p.color = palette.empty() ? Color::white() : palette[rnd.range(0, static_cast<int>(palette.size()))];
        p.alive = true;
        ++liveCount_;
    }
    // Recursion passes through child systems only: a child without a ParticleSystem ends its
    // branch, and objects below it are not reached.
    if (withChildren)
        for (auto* ch : gameObject()->children())
            if (auto* ps = ch->getComponent<ParticleSystem>()) ps->Play(true);
}

void ParticleSystem::Stop(bool withChildren) {
    for (auto& p : particles_) p.alive = false;
    liveCount_ = 0;
    if (withChildren)
        for (auto* ch : gameObject()->children())
            if (auto* ps = ch->getComponent<ParticleSystem>()) ps->Stop(true);
}

void ParticleSystem::simulate(float dt) {
    if (liveCount_ == 0) return;
    int live = 0;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        // Velocity changes before position, so the move below already uses this step's gravity and
        // drag.
        p.vel.y -= gravity * dt;
        p.vel = p.vel * (1.0f - 0.8f * dt); // air drag keeps confetti floating
        p.pos = p.pos + p.vel * dt;
        p.rot += p.spin * dt;
        ++live;
    }
    liveCount_ = live;
}

void ParticleSystem::collect(RenderContext& ctx, const Xform&) const {
    if (liveCount_ == 0) return;
    float k = ctx.camera->pixelsPerUnit();
    for (auto& p : particles_) {
        if (!p.alive) continue;
        float t = p.age / p.life;
        // Full strength until 70% of life, then linear to zero: at t = 0.85 fade is 0.5, so alpha
        // halves and size drops to 0.8.
        float fade = t > 0.7f ? (1.0f - t) / 0.3f : 1.0f;
        DrawCmd c;
        c.kind = DrawKind::Sprite;
        c.pos = ctx.camera->worldToScreen(p.pos);
        c.w = c.h = p.size * k * (0.6f + 0.4f * fade);
        c.rotation = p.rot;
        c.color = p.color.withAlpha(p.color.a * fade);
        c.text = &sprite;
        ctx.addWorld(sortingOrder, p.pos.z, c);
    }
}

Component* ParticleSystem::cloneOnto(GameObject& t) const {
    auto* c = cloneComponent(*this, t);
    // A zero count keeps the copy idle until its own Play.
    static_cast<ParticleSystem*>(c)->liveCount_ = 0;
    return c;
}

} // namespace pl
