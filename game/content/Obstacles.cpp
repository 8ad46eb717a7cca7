#include "game/content/Obstacles.h"
#include "engine/resources/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/resources/Resources.h"
#include "game/core/SceneryLayer.h"
#include "game/core/AssetRecords.h"
#include "game/navigation/BuoyTether.h"

namespace tide {
namespace {

std::shared_ptr<tw::Mesh> rockMesh() {
    using tw::placement;
    const tw::Color stone = tw::hexColor(0x7a7470), dark = tw::hexColor(0x5b5652), moss = tw::hexColor(0x6d7f55);
    tw::ModelBuilder b;
    // A unit-radius rock: a squat drum with tilted blocks on it, so the silhouette is uneven.
    b.cylinder(1.0f, 1.2f, 7, stone, placement({0, -0.2f, 0}));
    // The differing tilts, in degrees, keep the blocks from lining up with one another or with the
    // drum.
    b.box({1.2f, 0.9f, 1.0f}, dark, placement({0.2f, 0.6f, -0.1f}, {10, 25, 8}));
    b.box({0.8f, 0.7f, 0.9f}, stone, placement({-0.4f, 0.9f, 0.3f}, {-12, 60, 5}));
    b.box({0.9f, 0.15f, 0.8f}, moss, placement({0.1f, 1.15f, 0.0f}, {6, 20, -4}));
    return b.build("Rock");
}

std::shared_ptr<tw::Mesh> buoyMesh() {
    using tw::placement;
    const tw::Color red = tw::hexColor(0xd64541), white = tw::hexColor(0xf2f2f2);
    tw::ModelBuilder b;
    b.cylinder(1.0f, 1.2f, 10, red, placement({0, 0.2f, 0}));
    b.cylinder(0.6f, 0.5f, 10, white, placement({0, 1.05f, 0}));
    b.cylinder(0.12f, 2.0f, 6, tw::hexColor(0x333333), placement({0, 2.2f, 0}));
    b.box({0.5f, 0.5f, 0.5f}, red, placement({0, 3.3f, 0}, {0, 45, 0}));
    return b.build("Buoy");
}

}  // namespace

void buildObstacles(tw::Engine& engine, const std::shared_ptr<tw::Material>& material) {
    const ObstacleLayout* read = AssetRecords::get().find<ObstacleLayout>();
    if (!read) return;
    const ObstacleLayout& layout = *read;
    auto rock = rockMesh();
    auto buoy = buoyMesh();
    tw::GameObject& root = engine.createObject("Obstacles");
    for (const ObstaclePlacement& o : layout.obstacles) {
        bool isRock = o.kind == "rock";
        if (!isRock && o.kind != "buoy") {
            tw::Log::warning("Unknown obstacle kind '" + o.kind + "'; skipped");
            continue;
        }
        tw::GameObject& object = engine.createObject(isRock ? "Rock" : "Buoy", &root.transform());
        object.transform().setPosition({o.position[0], o.position[1], o.position[2]});
        object.transform().setLocalScale(glm::vec3(o.radius, isRock ? o.radius * 0.7f : o.radius, o.radius));
        object.addComponent<tw::MeshRenderer>(isRock ? rock : buoy, material);
        // Both are slick: a hull's bow is flat, and pressed against a rock or buoy under full
        // thrust a rough contact would hold it there while the rudder only swung the ship round it.
        const tw::PhysicsMaterial slick{.friction = 0.0f, .bounciness = 0.0f, .slick = true};
        if (isRock) {
            // A static collider (no rigid body) the follow camera keeps out of.
            object.setLayer(kSceneryLayer);
            object.addComponent<tw::SphereCollider>(1.0f).setMaterial(slick);
            continue;
        }
        // A buoy gives way: a hull shoves it aside and its chain brings it back, so nothing so
        // slim can pin a ship. It is too slim to block the view.
        object.addComponent<tw::CapsuleCollider>(1.0f, 6.0f).setMaterial(slick);
        auto& body = object.addComponent<tw::Rigidbody>();
        body.setMass(layout.buoyMooring.massKg);
        body.setUseGravity(false);  // afloat; the tether holds its height
        auto& tether = object.addComponent<BuoyTether>();
        tether.body = &body;
        tether.anchor = object.transform().position();
        tether.mooring = layout.buoyMooring;
        body.sleep();  // until something strikes it
    }
}

}  // namespace tide
