#include "game/content/GameScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/PortLayout.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/LevelLoader.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/shop/BaseBoatStatsHelper.h"
#include "game/shop/SavedBoatStatsHelper.h"

namespace tide {
namespace {

constexpr const char* kShipCatalogue = "ships/ScriptableBoats";

glm::vec3 toVec(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

void buildPorts(tw::Engine& engine, GameManager& manager) {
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
        Port& port = portObject.addComponent<Port>();
        port.portId = *id;
        tw::GameObject& spawn = engine.createObject("BoatSpawnLocation", &portObject.transform());
        spawn.transform().setPosition(toVec(placement.spawnPosition));
        spawn.transform().setEulerAngles({0, placement.spawnYawDegrees, 0});
        port.portBoatSpawnLocation = &spawn;
        manager.cl_allports.push_back(&port);
    }
}

void buildShips(tw::Engine& engine, GameManager& manager, const ScriptableBoats& catalogue) {
    for (const BaseBoatStats& boat : catalogue.boats) {
        tw::GameObject& shipObject = engine.createObject("Ship " + boat.boatID);
        Ship& ship = shipObject.addComponent<Ship>();
        ship.boatId = boat.boatID;
        tw::GameObject& hull = engine.createObject("Boat", &shipObject.transform());
        BoatController& controller = hull.addComponent<BoatController>();
        BoatEngine& boatEngine = hull.addComponent<BoatEngine>();
        controller.engine = &boatEngine;
        controller.ship = &ship;
        ship.cl_boatcontroller = &controller;
        manager.allShips.push_back(&ship);
    }
}

}  // namespace

void buildGameScene(tw::Engine& engine, tw::Scene& /*scene*/) {
    auto catalogue = std::make_shared<ScriptableBoats>();
    tw::Resources::loadRecord(kShipCatalogue, *catalogue);

    tw::GameObject& managers = engine.createObject("Managers");
    managers.addComponent<GameState>();
    managers.addComponent<BaseBoatStatsHelper>().boatData = catalogue;
    managers.addComponent<SavedBoatStatsHelper>();
    managers.addComponent<LevelLoader>();
    GameManager& manager = managers.addComponent<GameManager>();
    manager.cargoSetParent = &engine.createObject("Cargo");

    buildPorts(engine, manager);
    buildShips(engine, manager, *catalogue);
}

void registerGameScenes(tw::Engine& engine) {
    engine.registerScene(SceneNames::game, buildGameScene);
    engine.registerScene(SceneNames::mainScene, buildGameScene);
}

}  // namespace tide
