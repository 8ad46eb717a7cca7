/*
 * Simulates and draws a pool of short-lived particles. play and the emission rate both go through
 * emit, which fills the pool up to maxParticles; update ages and moves what is there before
 * emitting more, and populate turns each visible particle into one quad. Stopping only ends the
 * emission, so update and populate carry on until the pool is empty.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace tw::ui {

ParticleBurst::ParticleBurst() : rng_(Random::makeGenerator()) { raycastTarget = false; }

template <class F>
void ParticleBurst::forEachInBranch(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleBurst* p : gameObject().getComponentsInChildren<ParticleBurst>(true)) f(*p);
}

void ParticleBurst::play(bool withChildren) {
    forEachInBranch(withChildren, [](ParticleBurst& p) {
        // Particles from an earlier play stay out and take up room in the pool; only the fraction
        // owed by the rate starts afresh.
        p.emitting_ = true;
        p.emitDebt_ = 0.0f;
        p.emit(p.burstCount);
    });
}

void ParticleBurst::stop(bool withChildren, bool clear) {
    forEachInBranch(withChildren, [clear](ParticleBurst& p) {
        p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleBurst::emit(int count) {
    if (int(particles_.capacity()) < maxParticles) particles_.reserve(size_t(std::max(maxParticles, 0)));
    const Rect r = rectTransform().rect();
    // A full pool drops the rest of the request. With 64 places and 60 taken, a burst of 20 adds
    // 4.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = emitInRect ? glm::vec2(rng_.range(r.min.x, r.max.x), rng_.range(r.min.y, r.max.y)) : glm::vec2(0.0f);
        // Half the spread falls to each side: direction 90 with spread 60 gives angles from 60 to
        // 120 degrees.
        const float angle = glm::radians(direction + rng_.range(-0.5f, 0.5f) * spread);
        p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * rng_.range(speed.x, speed.y);
        p.age = 0.0f;
        // Kept above zero because populate divides the age by it.
        p.life = std::max(rng_.range(lifetime.x, lifetime.y), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleBurst::onEnable() {
    // Starts this effect alone; effects on children follow their own playOnEnable.
    if (playOnEnable) play(false);
}

void ParticleBurst::update() {
    const Time& time = engine().time();
    const float dt = float(useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    if (dt <= 0.0f) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The index stays put, since the particle moved into this slot has not had its step
            // yet.
            p = particles_.back();  // order does not matter; keep the pool packed
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so the step uses the new speed: 300 up with gravity
        // -600 and dt 0.1 becomes 240 and moves 24 units.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_ && emissionRate > 0.0f) {
        // The fraction is carried over so that slow rates still emit. At 50 per second and dt 0.05
        // the debt is 2.5: two particles now, 0.5 kept, then three next time. Particles refused by
        // a full pool are not owed again.
        emitDebt_ += emissionRate * dt;
        const int n = int(emitDebt_);
        emitDebt_ -= float(n);
        emit(n);
    }
}

void ParticleBurst::populate(UiMesh& mesh, const UiNode& node) {
    if (particles_.empty()) return;
    const GlyphAtlas& atlas = GlyphAtlas::shared();
    mesh.use(sprite ? sprite.get() : &atlas.texture(), node);
    const glm::vec2 w = atlas.whiteUv();
    // All four corners read the same white point, which leaves the plain vertex colour.
    glm::vec2 uvs[4] = {w, w, w, w};
    if (sprite) {  // the sprite's top row (v = 0) at the top
        uvs[0] = {0.0f, 1.0f};
        uvs[1] = {1.0f, 1.0f};
        uvs[2] = {1.0f, 0.0f};
        uvs[3] = {0.0f, 0.0f};
    }
    const Color tintNow = color * tint;
    for (const Particle& p : particles_) {
        // Stays below 1, as update removes particles that reach their life. At 0.25 a size going
        // from 16 to 8 is 14, so half is 7.
        const float t = p.age / p.life;
        Color c = (startColor + (endColor - startColor) * t) * tintNow;
        c.a *= node.alpha;
        if (c.a <= 0.0f) continue;
        const float half = 0.5f * (startSize + (endSize - startSize) * t);
        const glm::vec2 corners[4] = {toPixels(node, p.position + glm::vec2(-half, -half)),
                                      toPixels(node, p.position + glm::vec2(half, -half)),
                                      toPixels(node, p.position + glm::vec2(half, half)),
                                      toPixels(node, p.position + glm::vec2(-half, half))};
        mesh.quad(corners, uvs, c);
    }
}

}  // namespace tw::ui
