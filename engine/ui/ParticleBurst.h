#pragma once
// A small particle effect drawn in the interface: play() throws out a burst at once and keeps
// emitting at `emissionRate` (if any) until stopped; each particle flies from the element's
// pivot (or a random point of its rectangle) in a random direction within the spread, falls
// with gravity, and blends its colour and size from start to end over its life. stop() ends the
// emitting while the particles already out live their lives, so an effect fades out naturally;
// stop with `clear` removes them too. Both reach the effects on child elements unless told not
// to. Particles live in the element's own space, in canvas units, in a pool of fixed size.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace tw {
class Texture;
}

namespace tw::ui {

class ParticleBurst : public Graphic {
public:
    ParticleBurst();

    int maxParticles = 64;
    int burstCount = 20;
    float emissionRate = 0.0f;               // per second while playing
    glm::vec2 lifetime{0.8f, 1.2f};          // s, a random value in this range
    glm::vec2 speed{200.0f, 400.0f};         // canvas units per second
    float direction = 90.0f;                 // degrees from +x, counter-clockwise (90: up)
    float spread = 360.0f;                   // degrees around the direction
    glm::vec2 gravity{0.0f, -600.0f};        // canvas units per second²
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 16.0f, endSize = 8.0f; // canvas units
    bool emitInRect = false;                 // start anywhere in the rectangle rather than at the pivot
    bool playOnEnable = false;
    bool useUnscaledTime = false;
    std::shared_ptr<Texture> sprite;         // none: square particles

    void play(bool withChildren = true);
    void emit(int count);
    void stop(bool withChildren = true, bool clear = false);
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    /// Emitting, or particles still out.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    /// Seeds the random draws, for repeatable effects.
    void setSeed(uint64_t seed) { rng_ = Rng(seed); }

    void onEnable() override;
    void update() override;
    void populate(UiMesh& mesh, const UiNode& node) override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float life;
    };
    template <class F> void forEachInBranch(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
    Rng rng_;
};

}  // namespace tw::ui
