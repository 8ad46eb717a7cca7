#include "game/content/GameScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/port/PortModel.h"
#include "game/content/Hud.h"
#include "game/content/Obstacles.h"
#include "game/content/PortLayout.h"
#include "game/content/SplashScene.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/LevelLoader.h"
#include "game/engagement/AdManager.h"
#include "game/input/InputManager.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Port.h"
#include "game/port/PortAreas.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/shop/BaseBoatStatsHelper.h"
#include "game/water/BuoyantObject.h"
#include "game/water/OceanSurface.h"
#include "game/water/SeaSandbox.h"
#include "game/water/WaveDampingArea.h"
#include "game/water/ClampRigidbodyPosition.h"
#include "game/shop/SavedBoatStatsHelper.h"

namespace tide {
namespace {

constexpr const char* kShipCatalogue = "ships/ScriptableBoats";
const tw::Color kSkyColor = tw::hexColor(0xa9cde6);

glm::vec3 toVec(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

tw::GameObject& marker(tw::Engine& engine, const char* name, tw::Transform& parent, glm::vec3 localPosition) {
    tw::GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(localPosition);
    return o;
}

/// A view on board: the camera stands at `eye` and looks at `focus`, both in the hull's frame.
void addStandPoint(tw::Engine& engine, tw::Transform& parent, const char* name, glm::vec3 eye, glm::vec3 focus) {
    tw::GameObject& point = engine.createObject(name, &parent);
    auto& standPoint = point.addComponent<CameraStandPoint>();
    standPoint.targetCameraPosition = &marker(engine, "Camera position", point.transform(), eye);
    standPoint.focusPoint = &marker(engine, "Focus", point.transform(), focus);
}

void buildCameraAndLight(tw::Engine& engine) {
    tw::GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 40, 0});
    auto& camera = cameraObject.addComponent<tw::Camera>();
    camera.fieldOfView = 55.0f;
    camera.nearClip = 0.5f;
    camera.farClip = 3000.0f;
    camera.backgroundColor = kSkyColor;
    auto& follow = cameraObject.addComponent<SmoothFollow>();
    follow.followRotationX = true;  // pitch and yaw follow the focus; the horizon stays level
    follow.followRotationY = true;
    cameraObject.addComponent<GameCamera>();

    tw::GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({48.0f, -35.0f, 0.0f});
    sun.addComponent<tw::Light>().intensity = 0.95f;

    if (auto* render = engine.findSystem<tw::RenderSystem>()) {
        render->settings.ambientColor = tw::hexColor(0x66788a);
        render->settings.fog = true;
        render->settings.fogColor = kSkyColor;
        render->settings.fogStart = 250.0f;
        render->settings.fogEnd = 2600.0f;
    }
}

/// The audio manager with one source per sound, each holding the clip named after its identifier.
void buildAudio(tw::Engine& engine) {
    tw::GameObject& audio = engine.createObject("Audio");
    audio.addComponent<AudioManager>();
    tw::AudioSystem* system = tw::AudioSystem::of(engine);
    for (int i = 0; i < kAudioIdCount; ++i) {
        std::string name = audioIdName(static_cast<audioId>(i));
        auto& source = engine.createObject(name, &audio.transform()).addComponent<tw::AudioSource>();
        if (auto clip = system ? system->clip(name) : nullptr) {
            source.setClip(clip);
            source.setLoop(clip->loop());
        }
    }
}


// The calm water of a harbour: full calm within kCalmEnd of the basin's middle, waves back to
// full height at kCalmStart (m).
constexpr float kBasinOffset = 55.0f;  // m in front of the port's middle, over the berth
constexpr float kCalmStart = 190.0f;
constexpr float kCalmEnd = 70.0f;
constexpr float kCalmAmount = 0.85f;

void buildPorts(tw::Engine& engine, GameManager& manager, const std::shared_ptr<tw::Material>& material) {
    auto portMesh = buildPortMesh();
    PortLayout layout;
    if (!tw::Resources::loadRecord(PortLayout::assetPath, layout)) return;
    tw::GameObject& portsRoot = engine.createObject("Ports");
    for (const PortPlacement& placement : layout.ports) {
        auto id = parseDestination(placement.portId);
        if (!id) {
            tw::Log::error("Port layout names an unknown port: " + placement.portId);
            continue;
        }
        tw::GameObject& portObject = engine.createObject("Port " + placement.portId, &portsRoot.transform());
        portObject.transform().setPosition(toVec(placement.position));
        portObject.transform().setEulerAngles({0, placement.yawDegrees, 0});
        marker(engine, "Model", portObject.transform(), {0, 0, 0}).addComponent<tw::MeshRenderer>(portMesh, material);
        // The harbour basin in front of the quay lies in calm water.
        tw::GameObject& basin = marker(engine, "HarbourCalm", portObject.transform(), {0, 0, -kBasinOffset});
        auto& calm = basin.addComponent<WaveDampingArea>();
        calm.DampingStartDistance = kCalmStart;
        calm.DampingEndDistance = kCalmEnd;
        calm.DampingAmount = kCalmAmount;
        Port& port = portObject.addComponent<Port>();
        port.portId = *id;
        tw::GameObject& spawn = engine.createObject("BoatSpawnLocation", &portObject.transform());
        spawn.transform().setPosition(toVec(placement.spawnPosition));
        spawn.transform().setEulerAngles({0, placement.spawnYawDegrees, 0});
        port.portBoatSpawnLocation = &spawn;
        manager.cl_allports.push_back(&port);
        buildPortAreas(engine, port);
    }
}

// The body the hull sails with: a box the size of the hull, floating with about 40 % of its
// depth under water, so the model's waterline meets the sea. The floating body raises the drag
// with depth (11x when fully under); at that depth it settles near kSailingDrag.
constexpr float kHullDrag = 0.06f;        // 1/s, the body's own linear drag
constexpr float kSailingDrag = 0.28f;     // 1/s, the drag the thrust is sized for (measured)
constexpr float kDraughtFraction = 0.4f;  // of the hull's depth under water
// How far aft of the middle the engine pushes, in hull lengths: the lever that sets how briskly
// the ship turns (beyond the stern, as a rudder's bite is stronger than its size).
constexpr float kSteeringLever = 1.2f;
constexpr float kMassFraction = 0.56f;    // of the water the hull displaces; floats at that draught

void buildShipBody(tw::Engine& engine, Ship& ship, tw::GameObject& hull) {
    const ShipModel& m = ship.model;
    float volume = m.length * m.beam * m.depth;  // m³
    auto& body = hull.addComponent<tw::Rigidbody>();
    body.setMass(volume * 1000.0f * kMassFraction);
    body.setDrag(kHullDrag);
    body.setAngularDrag(0.5f);
    auto& collider = hull.addComponent<tw::BoxCollider>(glm::vec3(m.beam, m.depth, m.length));
    collider.setCenter({0, m.depth * (0.5f - kDraughtFraction), 0});
    hull.setTag("shipcollider");
    auto& buoyancy = hull.addComponent<WaterSystem::BuoyantObject>();
    buoyancy.voxelResolution = std::max(1.0f, m.beam / 4.0f);  // m between samples: a few hundred per hull
    buoyancy.centerOfMass = glm::vec3(0.0f, -0.3f * m.depth, 0.0f);  // ballast low in the hull
    auto& clamp = hull.addComponent<ClampRigidbodyPosition>();
    clamp.rigidBody = &body;
    clamp.setEnabled(false);  // the dock clamp, on only while docked
    // The cargo area over the deck: containers inside it count as loaded.
    tw::GameObject& cargoArea = marker(engine, "CargoArea", hull.transform(), {0, m.depth * 0.6f + 3.0f, 0});
    cargoArea.addComponent<tw::BoxCollider>(glm::vec3(m.beam, 6.0f, m.length * 0.7f)).setTrigger(true);
    ship.containerTrigger = &makeCargoArea(cargoArea);
    (void)engine;
}

void buildShips(tw::Engine& engine, GameManager& manager, const ScriptableBoats& catalogue,
                const std::shared_ptr<tw::Material>& material) {
    ShipModels models;
    tw::Resources::loadRecord(ShipModels::assetPath, models);
    for (const BaseBoatStats& boat : catalogue.boats) {
        tw::GameObject& shipObject = engine.createObject("Ship " + boat.boatID);
        Ship& ship = shipObject.addComponent<Ship>();
        ship.boatId = boat.boatID;
        ship.model = models.forShip(boat.boatID);
        tw::GameObject& hull = engine.createObject("Boat", &shipObject.transform());
        ship.shipMeshRenderer = &hull.addComponent<tw::MeshRenderer>(nullptr, material);  // built in its skin
        tw::GameObject& views = engine.createObject("CameraStandPoints", &hull.transform());
        const float L = ship.model.length;
        addStandPoint(engine, views.transform(), "Behind", {0, L * 0.55f, -L * 1.2f}, {0, 0, L * 0.4f});
        addStandPoint(engine, views.transform(), "High", {0, L * 1.3f, -L * 0.9f}, {0, 0, L * 0.35f});
        addStandPoint(engine, views.transform(), "Bridge", {0, ship.model.depth + ship.model.bridgeHeight + 2.0f,
                                                           -L * 0.5f + ship.model.bridgeAft},
                      {0, ship.model.depth, L * 0.6f});
        ship.go_CameraStandPoints = &views;
        buildShipBody(engine, ship, hull);
        BoatController& controller = hull.addComponent<BoatController>();
        controller.rigidBody = hull.getComponent<tw::Rigidbody>();
        controller.buoyantScript = hull.getComponent<WaterSystem::BuoyantObject>();
        controller.positionClamper = hull.getComponent<ClampRigidbodyPosition>();
        // The engine sits at the stern, aft of the centre of mass, so steering turns the bow.
        tw::GameObject& stern = marker(engine, "Engine", hull.transform(), {0, 0, -L * kSteeringLever});
        BoatEngine& boatEngine = stern.addComponent<BoatEngine>();
        boatEngine.rigidBody = controller.rigidBody;
        boatEngine.buoyancyScript = controller.buoyantScript;
        boatEngine.avgRigidbodyDrag = kSailingDrag;
        controller.engine = &boatEngine;
        controller.ship = &ship;
        ship.cl_boatcontroller = &controller;
        manager.allShips.push_back(&ship);
    }
}

}  // namespace

namespace {

// What the build steps of one game scene share.
struct GameSceneBuild {
    std::shared_ptr<ScriptableBoats> catalogue;
    std::shared_ptr<tw::Material> material;
    GameManager* manager = nullptr;
};

std::vector<tw::Engine::SceneBuilder> gameSceneSteps() {
    auto build = std::make_shared<GameSceneBuild>();
    return {
        [build](tw::Engine& engine, tw::Scene&) {
            *build = GameSceneBuild{};
            build->catalogue = std::make_shared<ScriptableBoats>();
            tw::Resources::loadRecord(kShipCatalogue, *build->catalogue);
            build->material = tw::Material::lit();
            tw::GameObject& managers = engine.createObject("Managers");
            managers.addComponent<GameState>();
            managers.addComponent<BaseBoatStatsHelper>().boatData = build->catalogue;
            managers.addComponent<SavedBoatStatsHelper>();
            managers.addComponent<LevelLoader>();
            managers.addComponent<AdManager>();
            managers.addComponent<InputManager>();
            build->manager = &managers.addComponent<GameManager>();
            build->manager->cargoSetParent = &engine.createObject("Cargo");
            buildCameraAndLight(engine);
            buildAudio(engine);
        },
        // Ports before the sea, so the surface finds the harbours' calm water when it starts.
        [build](tw::Engine& engine, tw::Scene&) { buildPorts(engine, *build->manager, build->material); },
        [build](tw::Engine& engine, tw::Scene&) {
            buildOceanSurface(engine);
            buildObstacles(engine, build->material);
        },
        [build](tw::Engine& engine, tw::Scene&) {
            buildShips(engine, *build->manager, *build->catalogue, build->material);
        },
        [build](tw::Engine& engine, tw::Scene&) { buildHud(engine, *build->manager); },
    };
}

}  // namespace

void buildGameScene(tw::Engine& engine, tw::Scene& scene) {
    for (auto& step : gameSceneSteps()) step(engine, scene);
}

void registerGameScenes(tw::Engine& engine) {
    engine.registerScene(SceneNames::splash, buildSplashScene);
    registerSeaSandbox(engine);
    engine.registerSceneSteps(SceneNames::game, gameSceneSteps());
    engine.registerSceneSteps(SceneNames::mainScene, gameSceneSteps());
}

}  // namespace tide
