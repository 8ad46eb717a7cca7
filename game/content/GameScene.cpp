/*
 * Builds the game scene as a list of steps that run in order and hand their results on through one
 * shared record. The first step makes the managers, camera and sounds; then come ports and
 * shipyard, the sea with its obstacles and pickups, the ships, and finally the screens, which need
 * everything before them. Ports and ships enter themselves in the game manager's lists as they are
 * built. The camera and ship builders are also offered to other scenes, and the file registers all
 * scenes with the engine.
 */
#include "game/content/Placed.h"
#include "game/util/DataVec.h"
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
#include "game/camera/AspectFieldOfView.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/hold/CargoSettler.h"
#include "game/hold/Crane.h"
#include "game/content/CraneSandbox.h"
#include "game/content/HoldGrid.h"
#include "game/hold/OverboardContainerRecoverer.h"
#include "game/content/PortCrane.h"
#include "game/content/PortColliders.h"
#include "game/port/VoyageKeeper.h"
#include "game/port/PortModel.h"
#include "game/content/Catalogue.h"
#include "game/content/Engagement.h"
#include "game/content/Quality.h"
#include "game/content/Hud.h"
#include "game/content/Obstacles.h"
#include "game/port/PortLayout.h"
#include "game/content/SceneSettings.h"
#include "game/content/SeaPickups.h"
#include "game/content/SplashScene.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/LevelLoader.h"
#include "game/core/AdManager.h"
#include "game/input/InputManager.h"
#include "game/core/SequenceRunner.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Port.h"
#include "game/content/PortAreas.h"
#include "game/content/PortLeveling.h"
#include "game/content/PortUnlockScene.h"
#include "game/progression/PortUnlocks.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/ship/SpeedEffectsManager.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/shop/Boatpreviewer.h"
#include "game/ship/FlagCatalogue.h"
#include "game/ship/ShipFlag.h"
#include "game/content/Shipyard.h"
#include "game/core/CanvasManager.h"
#include "game/content/screens/ScreenRegistry.h"
#include "game/water/BuoyantObject.h"
#include "game/content/OceanSurface.h"
#include "game/content/SeaSandbox.h"
#include "game/content/BoatSpeedsScene.h"
#include "game/water/WaveDampingArea.h"
#include "game/water/ClampRigidbodyPosition.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/util/ColorText.h"

namespace tide {
namespace {


/// A view on board: the camera stands at `eye` and looks at `focus`, both in the hull's frame.
CameraStandPoint& addStandPoint(tw::Engine& engine, tw::Transform& parent, const char* name, glm::vec3 eye,
                               glm::vec3 focus) {
    // The stand point itself gets no offset, so eye and focus, placed beneath it, count from the
    // parent's origin and move with the parent.
    tw::GameObject& point = engine.createObject(name, &parent);
    auto& standPoint = point.addComponent<CameraStandPoint>();
    standPoint.targetCameraPosition = &placed(engine, "Camera position", point.transform(), eye);
    standPoint.focusPoint = &placed(engine, "Focus", point.transform(), focus);
    return standPoint;
}

void buildCameraAndLight(tw::Engine& engine) {
    const SceneSettings& settings = Catalogue::record<SceneSettings>();
    // One colour serves as camera background and as fog colour, so distant things fade into the
    // sky without a visible edge. The hex value is the fallback for the setting.
    const tw::Color sky = colorOr(settings.sky, tw::hexColor(0xa9cde6), "world/SceneSettings sky");
    tw::GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition(toVec(settings.camera.startPosition));
    auto& camera = cameraObject.addComponent<tw::Camera>();
    camera.fieldOfView = settings.camera.fieldOfView;
    camera.nearClip = settings.camera.nearClip;
    camera.farClip = settings.camera.farClip;
    camera.backgroundColor = sky;
    auto& lens = cameraObject.addComponent<AspectFieldOfView>();
    // The lens component gets the same angle as the camera, as the base it works from; the two
    // must be changed together.
    lens.fieldOfView = settings.camera.fieldOfView;
    lens.referenceAspect = settings.camera.referenceAspect;
    lens.maxFieldOfView = settings.camera.maxFieldOfView;
    auto& follow = cameraObject.addComponent<SmoothFollow>();
    follow.followRotationX = true;  // pitch and yaw follow the focus; the horizon stays level
    follow.followRotationY = true;
    cameraObject.addComponent<GameCamera>();
    addSpeedEffects(engine, cameraObject);

    tw::GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles(toVec(settings.sun.eulerAngles));
    sun.addComponent<tw::Light>().intensity = settings.sun.intensity;

    // Without a render system, ambient light and fog are left alone and the rest of the scene is
    // still built.
    if (auto* render = engine.findSystem<tw::RenderSystem>()) {
        render->settings.ambientColor = colorOr(settings.ambient, tw::hexColor(0x66788a), "world/SceneSettings ambient");
        render->settings.fog = settings.fog.enabled;
        render->settings.fogColor = sky;
        render->settings.fogStart = settings.fog.start;
        render->settings.fogEnd = settings.fog.end;
    }
}

/// The audio manager with one source per sound, each holding the clip named after its identifier.
void buildAudio(tw::Engine& engine) {
    tw::GameObject& audio = engine.createObject("Audio");
    audio.addComponent<AudioManager>();
    tw::AudioSystem* system = tw::AudioSystem::of(engine);
    // The identifiers run from 0 to kAudioIdCount - 1 and are cast straight to audioId, so the
    // enum must stay free of gaps.
    for (int i = 0; i < kAudioIdCount; ++i) {
        std::string name = audioIdName(static_cast<audioId>(i));
        auto& source = engine.createObject(name, &audio.transform()).addComponent<tw::AudioSource>();
        // A sound without a clip, or an engine without audio, still gets its named source; that
        // source just has nothing to play.
        if (auto clip = system ? system->clip(name) : nullptr) {
            source.setClip(clip);
            source.setLoop(clip->loop());
        }
    }
}


// Builds each port of the catalogue with its model, colliders, calm basin, unlocks, spawn place,
// areas and crane, and enters it in the manager's list. Without a port layout the scene has no
// ports.
void buildPorts(tw::Engine& engine, GameManager& manager, const std::shared_ptr<tw::Material>& material) {
    const Catalogue& catalogue = Catalogue::get();
    if (!AssetRecords::get().find<PortLayout>()) return;
    const PortUnlocks& unlocks = Catalogue::record<PortUnlocks>();
    tw::GameObject& portsRoot = engine.createObject("Ports");
    for (Destination id : catalogue.ports()) {
        // The ids in ports() were taken from this same layout, which is why the lookup is
        // dereferenced without a test.
        const PortDefinition& definition = *catalogue.port(id);
        // Named as the player reads it.
        const std::string& name = definition.displayName.empty() ? definition.portId : definition.displayName;
        tw::GameObject& portObject = engine.createObject(name, &portsRoot.transform());
        // The port is placed and turned before anything is hung beneath it, since children with
        // world positions would be carried along by a later move.
        portObject.transform().setPosition(toVec(definition.position));
        portObject.transform().setEulerAngles({0, definition.yawDegrees, 0});
        // One model feeds the mesh, the colliders and the unlocks, which keeps what is seen and
        // what is hit in agreement.
        const PortModel model = buildPortModel(definition.quay, definition.portId);
        auto& quayRenderer = placed(engine, "Model", portObject.transform(), {0, 0, 0})
                                 .addComponent<tw::MeshRenderer>(buildPortMesh(model), material);
        addPortColliders(portObject, model);
        // The harbour basin in front of the quay lies in calm water.
        const HarbourCalm& harbour = definition.harbourCalm;
        tw::GameObject& basin = placed(engine, "HarbourCalm", portObject.transform(), toVec(harbour.center));
        auto& calm = basin.addComponent<WaveDampingArea>();
        calm.DampingStartDistance = harbour.startDistance;
        calm.DampingEndDistance = harbour.endDistance;
        calm.DampingAmount = harbour.amount;
        Port& port = portObject.addComponent<Port>();
        port.portId = id;
        // The port holds its own copy of the definition, so it does not depend on how long the
        // asset record lives.
        port.definition = std::make_shared<const PortDefinition>(definition);
        addPortLeveling(port);
        addPortUnlocks(engine, port, definition, unlocks, model, quayRenderer, material);
        tw::GameObject& spawn = engine.createObject("BoatSpawnLocation", &portObject.transform());
        // A world position, though the object is a child of the port: the port's place and yaw are
        // not added to it, unlike the harbour centre above, which is given in the port's frame.
        spawn.transform().setPosition(toVec(definition.spawnPosition));
        spawn.transform().setEulerAngles({0, definition.spawnYawDegrees, 0});
        port.portBoatSpawnLocation = &spawn;
        manager.cl_allports.push_back(&port);
        buildPortAreas(engine, port, definition);
        // The crane is stored in the port before the menu is wired, because that call is handed
        // nothing but the port.
        port.i_Crane = buildPortCrane(engine, port);
        wirePortMenuCrane(port);
    }
}

// Gives the hull its physics: mass, collider, buoyancy, dock clamp, cargo area and settler. It
// reads ship.model, which must be set by then, and leaves the cargo trigger in the ship for the
// recoverer to use.
void buildShipBody(tw::Engine& engine, Ship& ship, tw::GameObject& hull) {
    const ShipModel& m = ship.model;
    const ShipTuning& tuning = m.tuning;
    float volume = m.length * m.beam * m.depth;  // m³
    auto& body = hull.addComponent<tw::Rigidbody>();
    // The fraction is taken of the weight of water that would fill the hull's box. A hull of 50 ×
    // 10 × 6 m has 3000 m³, so a fraction of 0.3 gives 900,000 kg.
    body.setMass(volume * 1000.0f * tuning.massFraction);
    body.setDrag(tuning.hullDrag);
    body.setAngularDrag(tuning.angularDrag);
    auto& collider = hull.addComponent<tw::BoxCollider>(glm::vec3(m.beam, m.depth, m.length));
    // Puts the object's origin at the waterline. With a depth of 6 and a draught fraction of 0.4
    // the centre is at 0.6, so the box reaches from -2.4 to 3.6, with 0.4 of its depth below the
    // origin.
    collider.setCenter({0, m.depth * (0.5f - tuning.draughtFraction), 0});
    hull.setTag("shipcollider");
    auto& buoyancy = hull.addComponent<WaterSystem::BuoyantObject>();
    // The inner limit prevents a division by zero or by a tiny sample count. The outer one keeps
    // samples at 1 m or more, so that small hulls are not cut too finely: a beam of 12 with 4
    // samples gives 3 m, a beam of 3 with 6 samples would give 0.5 and is raised to 1.
    buoyancy.voxelResolution = std::max(1.0f, m.beam / std::max(1.0f, tuning.buoyancySamplesAcross));  // m
    buoyancy.centerOfMass = glm::vec3(0.0f, -tuning.ballastDepth * m.depth, 0.0f);  // ballast low in the hull
    auto& clamp = hull.addComponent<ClampRigidbodyPosition>();
    clamp.rigidBody = &body;
    clamp.setEnabled(false);  // the dock clamp, on only while docked
    // The cargo area over the deck: containers inside it count as loaded.
    tw::GameObject& cargoArea = placed(engine, "CargoArea", hull.transform(), {0, m.depth * 0.6f + 3.0f, 0});
    // The area is 6 m high and starts at 0.6 of the depth, so a depth of 6 makes it span 3.6 to
    // 9.6. It covers the full beam but only 70 % of the length. As a trigger it notices containers
    // without pushing them away.
    cargoArea.addComponent<tw::BoxCollider>(glm::vec3(m.beam, 6.0f, m.length * 0.7f)).setTrigger(true);
    ship.containerTrigger = &makeCargoArea(cargoArea);
    // Containers at rest in the hold ride with the hull until something shakes them loose.
    auto& settler = hull.addComponent<CargoSettler>();
    // The settler works on the hull's body and on the ship's own list of loaded containers, not on
    // a copy, so it sees loading and unloading as they happen.
    settler.hull = &body;
    settler.cargo = &ship.loadedContainers;
    (void)engine;
}

// Builds one ship for each entry of the given catalogue and appends it to `ships`, which is not
// cleared first. The order inside the loop matters: the model is chosen first, then the hull gets
// its body, and only then come the parts that look that body up.
void buildShips(tw::Engine& engine, std::vector<tw::Ref<Ship>>& ships, const ScriptableBoats& catalogue,
                const std::shared_ptr<const FlagCatalogue>& flags, const std::shared_ptr<tw::Material>& material) {
    const Catalogue& definitions = Catalogue::get();
    const ShipModels& models = Catalogue::record<ShipModels>();
    for (const BaseBoatStats& boat : catalogue.boats) {
        tw::GameObject& shipObject = engine.createObject("Ship " + boat.boatID);
        Ship& ship = shipObject.addComponent<Ship>();
        ship.boatId = boat.boatID;
        const ShipDefinition* definition = definitions.ship(BoatId{boat.boatID});
        // The catalogue passed in is separate from the assembled definitions, so a ship may be
        // unknown there; its model is then looked up in the model record directly.
        ship.model = definition ? definition->model : models.forShip(boat.boatID);
        tw::GameObject& hull = engine.createObject("Boat", &shipObject.transform());
        ship.shipMeshRenderer = &hull.addComponent<tw::MeshRenderer>(nullptr, material);  // built in its skin
        tw::GameObject& views = engine.createObject("CameraStandPoints", &hull.transform());
        const float L = ship.model.length;
        for (const ShipView& view : ship.model.views)
            addStandPoint(engine, views.transform(), view.name.c_str(), toVec(view.eye), toVec(view.focus));
        // The fallback view scales with the hull: for a length of 50 the camera stands 27.5 m up
        // and 60 m behind the origin and looks at a point 20 m ahead of it.
        if (ship.model.views.empty()) {
            tw::Log::warning("ships/ShipModels: ship '" + boat.boatID + "' has no views; it gets one from behind");
            addStandPoint(engine, views.transform(), "Behind", {0, L * 0.55f, -L * 1.2f}, {0, 0, L * 0.4f});
        }
        ship.go_CameraStandPoints = &views;
        // Not among the sailing views the view switch walks.
        const ShipView& deck = ship.model.deckView;
        ship.deckStandPoint = &addStandPoint(engine, hull.transform(), deck.name.c_str(), toVec(deck.eye), toVec(deck.focus));
        // Has to precede the hold, the flag and the controller: the rigidbody, buoyancy and clamp
        // fetched from the hull below are added here, and would come back null if they were asked
        // for earlier.
        buildShipBody(engine, ship, hull);
        buildShipHold(engine, ship, hull);
        addShipFlag(engine, hull, ship.model, boat.boatID, flags, material, hull.getComponent<tw::Rigidbody>());
        BoatController& controller = hull.addComponent<BoatController>();
        controller.rigidBody = hull.getComponent<tw::Rigidbody>();
        controller.buoyantScript = hull.getComponent<WaterSystem::BuoyantObject>();
        controller.positionClamper = hull.getComponent<ClampRigidbodyPosition>();
        // The engine sits at the stern, aft of the centre of mass, so steering turns the bow.
        tw::GameObject& stern = placed(engine, "Engine", hull.transform(), {0, 0, -L * ship.model.tuning.steeringLever});
        BoatEngine& boatEngine = stern.addComponent<BoatEngine>();
        boatEngine.rigidBody = controller.rigidBody;
        boatEngine.buoyancyScript = controller.buoyantScript;
        // This is the sailing drag, a different tuning value from the hull drag that buildShipBody
        // sets on the rigidbody.
        boatEngine.avgRigidbodyDrag = ship.model.tuning.sailingDrag;
        // Controller, engine and ship are linked by plain pointers; the ship points back at its
        // controller, so the two can reach each other.
        controller.engine = &boatEngine;
        controller.ship = &ship;
        ship.cl_boatcontroller = &controller;
        // Containers lost overboard can be brought back once a voyage (the offer is the HUD's).
        auto& recoverer = shipObject.addComponent<OverboardContainerRecoverer>();
        recoverer.ship = &ship;
        recoverer.shipRigidbody = controller.rigidBody;
        recoverer.shipTransform = &hull;
        // Shares the trigger that buildShipBody stored in the ship, so loading and recovery go by
        // the same cargo area.
        recoverer.containerTrigger = ship.containerTrigger;
        ships.push_back(&ship);
    }
}

}  // namespace

namespace {

// What the build steps of one game scene share.
struct GameSceneBuild {
    // The catalogue copy is shared by the stats helper, the shipyard, the ships and the screens,
    // so they all work from the same figures.
    std::shared_ptr<ScriptableBoats> catalogue;
    std::shared_ptr<FlagCatalogue> flags;
    std::shared_ptr<tw::Material> material;
    // Null until the first step has run; the steps after it dereference it without a test, so they
    // cannot be run on their own or in another order.
    GameManager* manager = nullptr;
    // Set by the shipyard step and read again only when the screens are built.
    tw::Ref<Boatpreviewer> previewer;
};

// Each call makes a new record and a list of steps that share it; the record lives as long as one
// of those steps does. The first step resets it, so when the scene is built again from the same
// list nothing from the previous build remains.
std::vector<tw::Engine::SceneBuilder> gameSceneSteps() {
    auto build = std::make_shared<GameSceneBuild>();
    return {
        [build](tw::Engine& engine, tw::Scene&) {
            *build = GameSceneBuild{};
            Catalogue::get();  // read and checked before anything is built from it
            build->catalogue = std::make_shared<ScriptableBoats>(Catalogue::record<ScriptableBoats>());
            build->flags = std::make_shared<FlagCatalogue>(Catalogue::record<FlagCatalogue>());
            build->material = tw::Material::lit();
            tw::GameObject& managers = engine.createObject("Managers");
            managers.addComponent<GameState>();
            // The base figures come before the saved ones, because the save needs the ship
            // catalogue.
            managers.addComponent<BaseBoatStatsHelper>().boatData = build->catalogue;
            managers.addComponent<SavedBoatStatsHelper>();
            managers.addComponent<LevelLoader>();
            managers.addComponent<AdManager>();
            managers.addComponent<InputManager>();
            managers.addComponent<SequenceRunner>();
            addEngagementManagers(managers);
            addQualityManagers(managers);
            // Kept for the later steps, which add the ports and ships to this manager and give it
            // to the screens.
            build->manager = &managers.addComponent<GameManager>();
            build->manager->cargoSetParent = &engine.createObject("Cargo");
            managers.addComponent<VoyageKeeper>();
            buildCameraAndLight(engine);
            buildAudio(engine);
        },
        // Ports before the sea, so the surface finds the harbours' calm water when it starts.
        [build](tw::Engine& engine, tw::Scene&) {
            buildPorts(engine, *build->manager, build->material);
            build->previewer = &buildShipyard(engine, *build->catalogue, build->flags, build->material);
        },
        [build](tw::Engine& engine, tw::Scene&) {
            buildQualitySea(engine);
            buildObstacles(engine, build->material);
            buildSeaPickups(engine, build->material);
        },
        [build](tw::Engine& engine, tw::Scene&) {
            // Fills the manager's own list directly, so the ships are known to it as soon as they
            // exist.
            buildShips(engine, build->manager->allShips, *build->catalogue, build->flags, build->material);
            addFarForms(engine);
        },
        [build](tw::Engine& engine, tw::Scene&) {
            // Gathers what a screen may need into one bundle. The previewer comes from the
            // shipyard step, so that step must have run.
            ScreenBuild screens{engine, *build->manager, buildCanvases(engine), build->catalogue, build->flags,
                                build->previewer.get()};
            openScreens(screens);
            // The shop is not set in this function; it is read from the bundle after openScreens
            // has had it, so the two calls must keep this order.
            buildEngagement(engine, screens.shop);
            Catalogue::get().checkControls();  // every screen is built now
        },
    };
}

}  // namespace

void buildGameCameraAndLight(tw::Engine& engine) { buildCameraAndLight(engine); }

void buildSailingShips(tw::Engine& engine, std::vector<tw::Ref<Ship>>& ships, const ScriptableBoats& catalogue,
                       const std::shared_ptr<const FlagCatalogue>& flags) {
    // Uses the same builder as the game scene, so ship definitions still come from Catalogue,
    // while the list of ships to build is the caller's.
    buildShips(engine, ships, catalogue, flags, tw::Material::lit());
}

// Runs all the steps in one go, for a caller that wants the finished scene at once; the shared
// record lasts until the loop ends.
void buildGameScene(tw::Engine& engine, tw::Scene& scene) {
    for (auto& step : gameSceneSteps()) step(engine, scene);
}

void registerGameScenes(tw::Engine& engine) {
    engine.registerScene(SceneNames::splash, buildSplashScene);
    registerSeaSandbox(engine);
    registerCraneSandbox(engine);
    // The same steps are registered under two names. Each call makes its own list with its own
    // record, so building one scene leaves the other's state untouched.
    engine.registerSceneSteps(SceneNames::game, gameSceneSteps());
    engine.registerSceneSteps(SceneNames::mainScene, gameSceneSteps());
    registerBoatSpeedsScene(engine);
}

}  // namespace tide
