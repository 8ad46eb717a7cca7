#pragma once
// "BoatSpeeds": every ship of the catalogue on open sea, lined up and started together by the
// BoatSpeedsSceneManager, with the game's camera watching them go.
namespace tw {
class Engine;
class Scene;
}  // namespace tw

namespace tide {

inline constexpr const char* kBoatSpeedsScene = "BoatSpeeds";

void registerBoatSpeedsScene(tw::Engine& engine);
void buildBoatSpeedsScene(tw::Engine& engine, tw::Scene& scene);

}  // namespace tide
