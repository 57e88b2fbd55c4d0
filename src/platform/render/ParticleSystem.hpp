// A burst of short-lived pictures (confetti, sparkles) emitted from the object's position
// and simulated in world space. Playing it with children plays child systems too.
#pragma once
#include <string>
#include <vector>

#include "platform/render/Drawable.hpp"

namespace pl {

class ParticleSystem : public Drawable {
public:
    struct Particle {
        Vec3 pos, vel;
        float age = 0, life = 1, size = 0.2f, rot = 0, spin = 0;
        Color color;
        bool alive = false;
    };
    // Look and motion, authored by the scene builder.
    int burstCount = 40;
    float lifeMin = 0.8f, lifeMax = 1.6f;
    float speedMin = 3.0f, speedMax = 7.0f;
    float angle = 90, spread = 70; // degrees: emission direction and half-width of the cone
    float gravity = 6.0f;          // world units / s^2 downward
    float sizeMin = 0.15f, sizeMax = 0.3f;
    float spinMax = 360;
    std::string sprite = "@square";
    std::vector<Color> palette{Color::white()};
    int sortingOrder = 50;

    ParticleSystem() { flags_ |= kParticles; }
    void Awake() override;
    void OnDestroy() override;
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return liveCount_ > 0; }
    int liveCount() const { return liveCount_; }
    int playCount() const { return playCount_; } // how often Play reached this system
    void simulate(float dt);
    void collect(RenderContext& ctx, const Xform& xf) const override;
    Component* cloneOnto(GameObject& target) const override;

private:
    std::vector<Particle> particles_;
    int liveCount_ = 0;
    int playCount_ = 0;
};

} // namespace pl
