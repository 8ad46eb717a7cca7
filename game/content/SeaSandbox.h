#pragma once
// A sea to look at floating things on: the moving surface under a fixed camera, a feeder-sized
// hull and loose containers riding the waves, buoys that follow the surface, and a harbour whose
// damping area calms the water around its quay. Registered as the scene "SeaSandbox".
namespace tw {
class Engine;
class Scene;
}  // namespace tw

namespace tide {

inline constexpr const char* kSeaSandboxScene = "SeaSandbox";

void registerSeaSandbox(tw::Engine& engine);
void buildSeaSandbox(tw::Engine& engine, tw::Scene& scene);

}  // namespace tide
