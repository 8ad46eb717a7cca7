// A sea mine: a solid ball that blows up under a ship that touches it and throws the ship.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/persist/JsonRecord.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/pickups/PickupModels.h"
#include "game/content/pickups/SeaPickupKind.h"
#include "game/ship/ExplosionEffect.h"
#include "game/ship/Seamine.h"

namespace tide {

struct SeamineTuning {
    float explosionPowerPerKG = 500.0f;  // N per kg of the ship
    float explosionRadius = 5.0f;        // m
    float upwardsModifier = 3.0f;        // m the blast is taken as lower, to throw the ship up
    float radius = 1.6f;                 // m of the mine's solid body
    float removeAfterSeconds = 1.0f;     // s from the blast until the mine is gone
};
TW_JSON_RECORD(SeamineTuning, explosionPowerPerKG, explosionRadius, upwardsModifier, radius, removeAfterSeconds)

namespace {

/// A dark spiked ball riding low in the water with a red lamp on top.
std::shared_ptr<tw::Mesh> mineMesh(float radius) {
    using tw::placement;
    const tw::Color body = tw::hexColor(0x2b2f33), spike = tw::hexColor(0x555b60), lamp = tw::hexColor(0xe53935);
    tw::ModelBuilder b;
    const glm::vec3 centre{0, radius * 0.35f, 0};
    addBall(b, radius, body, centre);
    for (int i = 0; i < 8; ++i) {
        const float yaw = 45.0f * static_cast<float>(i);
        const float tilt = i % 2 ? 55.0f : 90.0f;  // alternately level and raised
        b.cylinder(0.12f * radius, 0.55f * radius, 6, spike,
                   placement(centre, {tilt, yaw, 0}) * placement({0, radius * 1.0f, 0}));
    }
    b.cylinder(0.12f * radius, 0.6f * radius, 6, spike, placement(centre + glm::vec3(0, radius, 0)));
    b.cylinder(0.22f * radius, 0.22f * radius, 8, lamp, placement(centre + glm::vec3(0, radius * 1.35f, 0)));
    return b.build("Seamine");
}

ExplosionEffect& addExplosion(tw::Engine& engine, tw::GameObject& mine) {
    static const std::shared_ptr<tw::Mesh> fire = [] {
        tw::ModelBuilder b;
        addBall(b, 1.0f, tw::Color(1.0f), {0, 0, 0});
        return b.build("Fireball");
    }();
    auto glow = tw::Material::unlit();
    glow->blend = tw::BlendMode::Alpha;
    tw::GameObject& effect = engine.createObject("Explosion", &mine.transform());
    effect.transform().setLocalPosition({0, 3.0f, 0});
    auto& explosion = effect.addComponent<ExplosionEffect>();
    explosion.fireball = &engine.createObject("Fireball", &effect.transform()).addComponent<tw::MeshRenderer>(fire, glow);
    constexpr int kPuffs = 8;
    for (int i = 0; i < kPuffs; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPuffs;
        auto& puff = engine.createObject("Smoke", &effect.transform()).addComponent<tw::MeshRenderer>(fire, glow);
        explosion.puffs.push_back({&puff, glm::vec3(std::cos(a) * 14.0f, 12.0f + 5.0f * (i % 3), std::sin(a) * 14.0f)});
    }
    explosion.fireball->setEnabled(false);
    for (auto& p : explosion.puffs) p.renderer->setEnabled(false);
    return explosion;
}

PickupPlacer makeSeamine(PickupScene& scene, const SeamineTuning& tuning) {
    return [&scene, tuning, mesh = mineMesh(tuning.radius)](glm::vec3 at) {
        auto [object, sphere] = addFloatingPickup(scene.engine, scene.root, "Seamine", at, tuning.radius, false);
        auto& mine = object.addComponent<Seamine>();
        mine.f_explosionPowerPerKG = tuning.explosionPowerPerKG;
        mine.f_explosionRadius = tuning.explosionRadius;
        mine.upwardsModifier = tuning.upwardsModifier;
        mine.removeAfterSeconds = tuning.removeAfterSeconds;
        mine.mineCollider = &sphere;
        mine.mineRenderer = &addPickupModel(scene.engine, object, mesh, scene.material, 0.0f);
        mine.explosion = &addExplosion(scene.engine, object);
    };
}

const bool registered = registerPickupKind<SeamineTuning>("mine", makeSeamine);

}  // namespace
}  // namespace tide
