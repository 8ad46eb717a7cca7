#include "game/content/GameScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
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
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/shop/BaseBoatStatsHelper.h"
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

void buildSea(tw::Engine& engine, const std::shared_ptr<tw::Material>& material) {
    tw::GameObject& sea = engine.createObject("Sea");
    sea.addComponent<tw::MeshRenderer>(
        tw::ModelBuilder().grid({6000, 6000}, {60, 60}, tw::hexColor(0x2c6e99)).build("Sea"), material);
}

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
        Port& port = portObject.addComponent<Port>();
        port.portId = *id;
        tw::GameObject& spawn = engine.createObject("BoatSpawnLocation", &portObject.transform());
        spawn.transform().setPosition(toVec(placement.spawnPosition));
        spawn.transform().setEulerAngles({0, placement.spawnYawDegrees, 0});
        port.portBoatSpawnLocation = &spawn;
        manager.cl_allports.push_back(&port);
    }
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
        BoatController& controller = hull.addComponent<BoatController>();
        BoatEngine& boatEngine = hull.addComponent<BoatEngine>();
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
        [build](tw::Engine& engine, tw::Scene&) {
            buildSea(engine, build->material);
            buildObstacles(engine, build->material);
        },
        [build](tw::Engine& engine, tw::Scene&) { buildPorts(engine, *build->manager, build->material); },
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
    engine.registerSceneSteps(SceneNames::game, gameSceneSteps());
    engine.registerSceneSteps(SceneNames::mainScene, gameSceneSteps());
}

}  // namespace tide
