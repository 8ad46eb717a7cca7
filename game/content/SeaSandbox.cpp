/*
 * Sets up a camera, a light, fog, a calmed harbour and the sea, then the things that float on it.
 * Floating is done in two ways: the hull and the containers are rigid bodies with a BuoyantObject,
 * assembled at the origin by floatingBox and moved to their places by SpawnPose, while the buoys
 * have no body, carry a BuoyantTransform and are placed directly. Sizes, masses and places are
 * fixed in the code, so this scene reads no settings asset of its own.
 */
#include "game/content/SeaSandbox.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSystem.h"
#include "game/ship/ShipModel.h"
#include "game/water/BuoyantObject.h"
#include "game/water/BuoyantTransform.h"
#include "game/content/OceanSurface.h"
#include "game/water/WaveDampingArea.h"

namespace tide {
namespace {

// Used for both the camera's background and the fog, so that distant things fade into the same
// colour as the sky behind them.
const tw::Color kSky = tw::hexColor(0xa9cde6);

/// Moves its object to where it belongs once everything is awake: floating bodies are cut into
/// samples standing at the origin, so they are put in place only afterwards.
class SpawnPose : public tw::Component {
public:
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    void start() override {
        transform().setPosition(position);
        transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    }
};

/// A floating box body made at the origin (as floating bodies must be), then put at `at`.
tw::GameObject& floatingBox(tw::Engine& engine, const char* name, glm::vec3 size, glm::vec3 centre, float mass,
                            float resolution, glm::vec3 at, float yaw) {
    tw::GameObject& o = engine.createObject(name);
    // The object stays inactive until the collider, the body and the buoyancy have their values,
    // so nothing that wakes on activation starts from defaults. The activation below must
    // therefore stay last.
    o.setActive(false);
    o.addComponent<tw::BoxCollider>(size).setCenter(centre);
    tw::Rigidbody& rb = o.addComponent<tw::Rigidbody>();
    rb.setMass(mass);
    rb.setDrag(0.15f);
    rb.setAngularDrag(0.6f);
    auto& buoyancy = o.addComponent<WaterSystem::BuoyantObject>();
    buoyancy.voxelResolution = resolution;
    // A quarter of the height below the object's origin: -0.65 m for a container 2.6 m high, -1 m
    // for the 4 m deep hull.
    buoyancy.centerOfMass = glm::vec3(0.0f, -0.25f * size.y, 0.0f);  // ballast low in the hull
    auto& pose = o.addComponent<SpawnPose>();
    pose.position = at;
    pose.yawDegrees = yaw;
    o.setActive(true);
    return o;
}

}  // namespace

void registerSeaSandbox(tw::Engine& engine) { engine.registerScene(kSeaSandboxScene, buildSeaSandbox); }

void buildSeaSandbox(tw::Engine& engine, tw::Scene&) {
    tw::GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({-55.0f, 26.0f, -70.0f});
    cameraObject.transform().lookAt({10.0f, 0.0f, 10.0f});
    auto& camera = cameraObject.addComponent<tw::Camera>();
    camera.fieldOfView = 55.0f;
    camera.nearClip = 0.5f;
    camera.farClip = 3000.0f;
    camera.backgroundColor = kSky;

    tw::GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({40.0f, -30.0f, 0.0f});
    sun.addComponent<tw::Light>().intensity = 0.95f;
    // Without a render system the scene is still built, just without this ambient light and fog.
    if (auto* render = engine.findSystem<tw::RenderSystem>()) {
        render->settings.ambientColor = tw::hexColor(0x66788a);
        render->settings.fog = true;
        render->settings.fogColor = kSky;
        render->settings.fogStart = 250.0f;
        render->settings.fogEnd = 2600.0f;
    }

    // The harbour first, so the surface's damping picture finds it.
    tw::GameObject& harbour = engine.createObject("Harbour");
    // Held inactive while the damping distances are filled in, as in floatingBox, and switched on
    // before the surface is built.
    harbour.setActive(false);
    harbour.transform().setPosition({150.0f, 0.0f, 60.0f});
    auto& calm = harbour.addComponent<WaveDampingArea>();
    calm.DampingStartDistance = 110.0f;
    calm.DampingEndDistance = 50.0f;
    calm.DampingAmount = 0.85f;
    harbour.setActive(true);
    auto stone = tw::Material::lit(tw::hexColor(0x9a9386));
    engine.createObject("Quay", &harbour.transform())
        .addComponent<tw::MeshRenderer>(tw::ModelBuilder().box({80.0f, 6.0f, 14.0f}, tw::Color(1.0f)).build("Quay"),
                                        stone)
        .transform()
        .setLocalPosition({0.0f, 1.5f, 25.0f});

    buildOceanSurface(engine);

    // A feeder: 52 m long, its waterline at the mesh's origin. Every wet sample damps the body by
    // 0.07 of its mass per m/s, so hulls are cut coarsely (2 m): a few hundred samples.
    ShipModel feeder;
    feeder.length = 52.0f;
    feeder.beam = 10.0f;
    feeder.depth = 4.0f;
    feeder.bridgeAft = 8.0f;
    feeder.bridgeHeight = 7.0f;
    const glm::vec3 hullSize(feeder.beam, feeder.depth, feeder.length);
    // 0.4 of 4 m is 1.6 m. The collider's centre then lies at 2 - 1.6 = 0.4 m, so the box reaches
    // from -1.6 m to 2.4 m around the waterline. The mass is that of the water displaced at this
    // draught, at 1000 kg per cubic metre, plus a tenth: 10 * 52 * 1.6 * 1100 = 915200 kg.
    const float draught = 0.4f * feeder.depth;  // m below the waterline
    tw::GameObject& ship = floatingBox(engine, "Ship", hullSize, {0.0f, feeder.depth * 0.5f - draught, 0.0f},
                                       1000.0f * feeder.beam * feeder.length * draught * 1.1f, 2.0f,
                                       {0.0f, 1.5f, 0.0f}, 30.0f);
    // The mesh sits on a child of the body, so it follows the ship's motion without a pose of its
    // own.
    engine.createObject("Hull", &ship.transform())
        .addComponent<tw::MeshRenderer>(buildShipMesh(feeder, "#c8553d"), tw::Material::lit());

    auto steel = tw::Material::lit();
    const tw::Color containerColors[] = {tw::hexColor(0x2d6a9f), tw::hexColor(0xc2452d), tw::hexColor(0xd9a42b),
                                         tw::hexColor(0x3f8f4f)};
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, 9 m apart along x and 12 m along z, each turned 23 degrees further
        // than the one before. Container 5 goes to x -21, z 52 with a yaw of 115 degrees.
        const glm::vec3 at(-30.0f + (i % 4) * 9.0f, 1.0f, 40.0f + (i / 4) * 12.0f);
        tw::GameObject& box =
            floatingBox(engine, "Container", {2.4f, 2.6f, 6.0f}, glm::vec3(0.0f), 7000.0f, 0.6f, at, i * 23.0f);
        box.addComponent<tw::MeshRenderer>(
            tw::ModelBuilder().box({2.4f, 2.6f, 6.0f}, containerColors[i % 4]).build("Container"), steel);
    }

    // One mesh serves all ten buoys, whereas each container builds its own in one of four colours.
    auto buoyMesh = tw::ModelBuilder()
                        .cylinder(0.8f, 2.4f, 10, tw::hexColor(0xe8d23a))
                        .box({0.3f, 1.5f, 0.3f}, tw::hexColor(0x222222), tw::placement({0.0f, 1.9f, 0.0f}))
                        .build("Buoy");
    for (int i = 0; i < 10; ++i) {
        tw::GameObject& buoy = engine.createObject("Buoy");
        // The buoys run from x -40 to x 140, zigzagging between z -20 and z -12.
        buoy.transform().setPosition({-40.0f + i * 20.0f, 0.0f, -20.0f + (i % 2) * 8.0f});
        buoy.addComponent<tw::MeshRenderer>(buoyMesh, steel);
        buoy.addComponent<BuoyantTransform>();
    }
}

}  // namespace tide
