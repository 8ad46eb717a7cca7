/*
 * Builds a scene that holds the catalogue's ships under one parent, switched off, and hands that
 * parent and a camera stand point to the manager component that runs them. Managers are added
 * first, then camera, light and sea, then the ships, which come from the same builder as the game
 * scene's and so get the same hull, hold and engine. The manager is made last because it points at
 * objects created before it.
 */
#include "game/content/BoatSpeedsScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/camera/CameraStandPoint.h"
#include "game/content/GameScene.h"
#include "game/core/GameState.h"
#include "game/input/InputManager.h"
#include "game/ship/Ship.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/shop/BoatSpeedsSceneManager.h"
#include "game/ship/FlagCatalogue.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/core/SequenceRunner.h"
#include "game/content/OceanSurface.h"
#include "game/core/AssetRecords.h"

namespace tide {

void registerBoatSpeedsScene(tw::Engine& engine) { engine.registerScene(kBoatSpeedsScene, buildBoatSpeedsScene); }

void buildBoatSpeedsScene(tw::Engine& engine, tw::Scene&) {
    // Copied into shared ownership, because the stats helper below holds on to the pointer after
    // this function has returned; the ships are built from the same copy.
    auto catalogue = std::make_shared<ScriptableBoats>(AssetRecords::get().record<ScriptableBoats>());
    auto flags = std::make_shared<FlagCatalogue>(AssetRecords::get().record<FlagCatalogue>());
    // The ships' levels come from the save, as in the game.
    tw::GameObject& managers = engine.createObject("Managers");
    managers.addComponent<GameState>();
    managers.addComponent<BaseBoatStatsHelper>().boatData = catalogue;
    managers.addComponent<SavedBoatStatsHelper>();
    managers.addComponent<InputManager>();
    managers.addComponent<SequenceRunner>();
    buildGameCameraAndLight(engine);
    buildOceanSurface(engine);

    // Floating bodies are cut into samples where they are made, so the ships are made at the
    // origin, put away, and lined up by the manager.
    std::vector<tw::Ref<Ship>> ships;
    buildSailingShips(engine, ships, *catalogue, flags);
    tw::GameObject& parent = engine.createObject("Ships");
    for (auto& ship : ships) {
        // A Ref can be empty, so each one is tested before its object is touched.
        if (!ship) continue;
        ship->gameObject().transform().setParent(&parent.transform());
        ship->gameObject().setActive(false);
    }
    tw::GameObject& watch = engine.createObject("Fleet View");
    auto& point = watch.addComponent<CameraStandPoint>();
    point.targetCameraPosition = &engine.createObject("Camera position", &watch.transform());
    point.focusPoint = &engine.createObject("Focus", &watch.transform());
    auto& manager = engine.createObject("BoatSpeeds").addComponent<BoatSpeedsSceneManager>();
    manager.shipsParent = &parent;
    manager.watchPoint = &point;
}

}  // namespace tide
