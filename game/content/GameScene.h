#pragma once
// Builds the game scene from the data assets: the managers, the seven ports with their spawn
// points, and one object per ship of the catalogue.
namespace tw {
class Engine;
class Scene;
}  // namespace tw

namespace tide {

/// Registers the game scene under the names the splash and the level loader use.
void registerGameScenes(tw::Engine& engine);
void buildGameScene(tw::Engine& engine, tw::Scene& scene);

}  // namespace tide
