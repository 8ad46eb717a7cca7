#pragma once
// Builds the splash scene: the title, a loading bar and the fade-out tagged "out", over a sky
// backdrop, with the manager that loads the game scene behind it.
namespace tw {
class Engine;
class Scene;
}  // namespace tw

namespace tide {

void buildSplashScene(tw::Engine& engine, tw::Scene& scene);

}  // namespace tide
