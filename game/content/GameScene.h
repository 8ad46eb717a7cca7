#pragma once
// Builds the game scene from the data assets: the managers, the ports with their spawn
// points, and one object per ship of the catalogue.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace tw {
class Engine;
class Scene;
}  // namespace tw

namespace tide {

class Ship;
struct FlagCatalogue;
struct ScriptableBoats;

/// Registers the game scene under the names the splash and the level loader use.
void registerGameScenes(tw::Engine& engine);
void buildGameScene(tw::Engine& engine, tw::Scene& scene);
/// The game's camera (with its stand-point follower) and sun, from "world/SceneSettings".
void buildGameCameraAndLight(tw::Engine& engine);
/// One sailing ship per ship of the catalogue (hull, body, hold, flag, engine), appended to `ships`.
void buildSailingShips(tw::Engine& engine, std::vector<tw::Ref<Ship>>& ships, const ScriptableBoats& catalogue,
                       const std::shared_ptr<const FlagCatalogue>& flags);

}  // namespace tide
