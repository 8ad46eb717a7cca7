/*
 * Animates a blast by its age: `Play` rewinds and shows the pieces, `update` sizes, moves and
 * fades them until the age reaches `seconds`, and `show` then hides them. `playing_` gates both
 * `update` and `onDisable`, so an idle effect costs nothing.
 */
#include "game/ship/ExplosionEffect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace tide {
namespace {

void fade(tw::MeshRenderer& renderer, tw::Color color, float alpha) {
    color.a = alpha;
    renderer.propertyBlock().setColor("Color", color);
}

}  // namespace

void ExplosionEffect::Play() {
    age_ = 0.0f;
    playing_ = true;
    for (Puff& p : puffs)
        if (p.renderer) p.renderer->transform().setLocalPosition(glm::vec3(0.0f));
    show(true);
    // Poses the pieces at once, so they don't appear for a frame with the size and colour of the
    // last blast's end.
    update();
}

void ExplosionEffect::onDisable() {
    if (!playing_) return;
    playing_ = false;
    show(false);
}

void ExplosionEffect::show(bool visible) {
    if (fireball) fireball->setEnabled(visible);
    for (Puff& p : puffs)
        if (p.renderer) p.renderer->setEnabled(visible);
}

void ExplosionEffect::update() {
    if (!playing_) return;
    const float dt = static_cast<float>(engine().time().deltaTime);
    age_ += dt;
    // Progress from 0 to 1; the floor of 0.01 s keeps a zero `seconds` from dividing by zero.
    const float t = std::min(1.0f, age_ / std::max(0.01f, seconds));
    if (fireball) {
        // Swells fast, then hangs and fades.
        const float grow = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        // Starts at a quarter of the radius: halfway through, `grow` is already 0.875, giving
        // about 10 m of 11.
        fireball->transform().setLocalScale(glm::vec3(fireballRadius * (0.25f + 0.75f * grow)));
        fade(*fireball, tw::Color(1.0f, 0.62f - 0.3f * t, 0.15f, 1.0f), 1.0f - t * t);
    }
    for (Puff& p : puffs) {
        if (!p.renderer) continue;
        tw::Transform& puff = p.renderer->transform();
        // A step of 0.02 s keeps 95% of the speed; the floor at zero stops a long frame from
        // reversing the puffs.
        p.velocity *= std::max(0.0f, 1.0f - 2.5f * dt);  // the air slows them
        puff.setLocalPosition(puff.localPosition() + p.velocity * dt);
        puff.setLocalScale(glm::vec3(2.0f + 5.0f * t));
        fade(*p.renderer, tw::Color(0.25f, 0.24f, 0.23f, 1.0f), 0.85f * (1.0f - t));
    }
    if (t >= 1.0f) {
        playing_ = false;
        show(false);
    }
}

}  // namespace tide
