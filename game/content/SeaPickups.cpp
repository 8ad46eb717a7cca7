#include "game/content/SeaPickups.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/resources/Resources.h"
#include "game/content/Obstacles.h"
#include "game/ship/Coin.h"
#include "game/ship/ExplosionEffect.h"
#include "game/ship/Nitro.h"
#include "game/ship/PickupSpin.h"
#include "game/ship/SeaPickupTuning.h"
#include "game/ship/Seamine.h"
#include "game/water/BuoyantTransform.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

using tw::placement;

/// A rounded lump of about `radius`: three drums crossed on the three axes.
void ball(tw::ModelBuilder& b, float radius, tw::Color color, glm::vec3 at) {
    b.cylinder(radius * 0.8f, radius * 1.9f, 12, color, placement(at));
    b.cylinder(radius * 0.8f, radius * 1.9f, 12, color, placement(at, {90, 0, 0}));
    b.cylinder(radius * 0.8f, radius * 1.9f, 12, color, placement(at, {0, 0, 90}));
    b.cylinder(radius * 0.95f, radius * 1.2f, 12, color, placement(at));
}

// Pickups are drawn larger than life, so they catch the eye a few hundred metres off.
constexpr float kPickupScale = 1.8f;

/// A red canister standing over the water, white bands and a grey valve: about 7 m tall.
std::shared_ptr<tw::Mesh> nitroMesh() {
    const tw::Color red = tw::hexColor(0xe0342b), white = tw::hexColor(0xf4f4f4), steel = tw::hexColor(0x8a949c);
    const glm::mat4 size = placement({0, 0, 0}, {0, 0, 0}, glm::vec3(kPickupScale));
    tw::ModelBuilder b;
    b.cylinder(0.8f, 2.6f, 14, red, size * placement({0, 2.3f, 0}));
    b.cylinder(0.82f, 0.28f, 14, white, size * placement({0, 2.9f, 0}));
    b.cylinder(0.82f, 0.28f, 14, white, size * placement({0, 1.7f, 0}));
    b.cylinder(0.45f, 0.35f, 10, steel, size * placement({0, 3.75f, 0}));
    b.box({0.9f, 0.2f, 0.2f}, steel, size * placement({0, 4.0f, 0}));
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f})  // blue flashes all round
        b.box({0.22f, 0.9f, 0.12f}, tw::hexColor(0x2f80ed), size * placement({0, 2.3f, 0}, {0, yaw, 0}) * placement({0, 0, 0.8f}));
    return b.build("Nitro");
}

/// A gold coin on edge over the water, about 5 m across.
std::shared_ptr<tw::Mesh> coinMesh() {
    const tw::Color gold = tw::hexColor(0xffd23f), dark = tw::hexColor(0xe0a820);
    const glm::mat4 size = placement({0, 0, 0}, {0, 0, 0}, glm::vec3(kPickupScale));
    tw::ModelBuilder b;
    b.cylinder(1.5f, 0.32f, 20, gold, size * placement({0, 2.4f, 0}, {90, 0, 0}));
    b.cylinder(1.05f, 0.40f, 20, dark, size * placement({0, 2.4f, 0}, {90, 0, 0}));
    b.box({0.35f, 1.1f, 0.46f}, gold, size * placement({0, 2.4f, 0}));  // the mark on its face
    return b.build("Coin");
}

/// A dark spiked ball riding low in the water with a red lamp on top.
std::shared_ptr<tw::Mesh> mineMesh(float radius) {
    const tw::Color body = tw::hexColor(0x2b2f33), spike = tw::hexColor(0x555b60), lamp = tw::hexColor(0xe53935);
    tw::ModelBuilder b;
    const glm::vec3 centre{0, radius * 0.35f, 0};
    ball(b, radius, body, centre);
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

/// The model on a child (that spins, for the pickups).
tw::MeshRenderer& addModel(tw::Engine& engine, tw::GameObject& pickup, std::shared_ptr<tw::Mesh> mesh,
                           const std::shared_ptr<tw::Material>& material, float spin) {
    tw::GameObject& model = engine.createObject("Model", &pickup.transform());
    if (spin != 0.0f) model.addComponent<PickupSpin>().degreesPerSecond = spin;
    return model.addComponent<tw::MeshRenderer>(std::move(mesh), material);
}

ExplosionEffect& addExplosion(tw::Engine& engine, tw::GameObject& mine) {
    static const std::shared_ptr<tw::Mesh> fire = [] {
        tw::ModelBuilder b;
        ball(b, 1.0f, tw::Color(1.0f), {0, 0, 0});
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

}  // namespace

void buildSeaPickups(tw::Engine& engine, const std::shared_ptr<tw::Material>& material) {
    const ObstacleLayout* read = AssetRecords::get().find<ObstacleLayout>();
    if (!read || read->pickups.empty()) return;
    const ObstacleLayout& layout = *read;
    const SeaPickupTuning& tuning = AssetRecords::get().record<SeaPickupTuning>();
    auto nitro = nitroMesh();
    auto coin = coinMesh();
    auto mine = mineMesh(tuning.mine.radius);
    tw::GameObject& root = engine.createObject("SeaPickups");
    for (const PickupPlacement& p : layout.pickups) {
        const glm::vec3 at{p.position[0], p.position[1], p.position[2]};
        if (p.kind == "nitro" || p.kind == "coin") {
            const bool isNitro = p.kind == "nitro";
            tw::GameObject& object = engine.createObject(isNitro ? "Nitro" : "Coin", &root.transform());
            object.transform().setPosition(at);
            object.addComponent<BuoyantTransform>();  // trigger and model ride the waves
            auto& trigger = object.addComponent<tw::SphereCollider>(isNitro ? tuning.nitro.triggerRadius : tuning.coin.triggerRadius);
            trigger.setTrigger(true);
            SeaPickup* pickup = nullptr;
            if (isNitro) {
                auto& n = object.addComponent<Nitro>();
                n.nitroTime = tuning.nitro.nitroTime;
                n.timeOutReappear = tuning.nitro.timeOutReappear;
                pickup = &n;
            } else {
                pickup = &object.addComponent<Coin>();
                pickup->timeOutReappear = tuning.coin.timeOutReappear;
            }
            pickup->pickupCollider = &trigger;
            pickup->pickupRenderer = &addModel(engine, object, isNitro ? nitro : coin, material, isNitro ? 60.0f : 120.0f);
        } else if (p.kind == "mine") {
            tw::GameObject& object = engine.createObject("Seamine", &root.transform());
            object.transform().setPosition(at);
            object.addComponent<BuoyantTransform>();
            auto& s = object.addComponent<Seamine>();
            s.f_explosionPowerPerKG = tuning.mine.explosionPowerPerKG;
            s.f_explosionRadius = tuning.mine.explosionRadius;
            s.upwardsModifier = tuning.mine.upwardsModifier;
            s.removeAfterSeconds = tuning.mine.removeAfterSeconds;
            s.mineCollider = &object.addComponent<tw::SphereCollider>(tuning.mine.radius);
            s.mineRenderer = &addModel(engine, object, mine, material, 0.0f);
            s.explosion = &addExplosion(engine, object);
        } else {
            tw::Log::warning(std::string(ObstacleLayout::assetPath) + ": pickups: unknown kind '" + p.kind + "'; skipped");
        }
    }
}

}  // namespace tide
