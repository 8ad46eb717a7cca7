#pragma once
// A quay with a dock crane, a floating barge with a hold (a few cells already taken) and
// containers waiting on the quay, seen through the crane camera. A tap on a container fetches
// and lifts it; moving or dragging the pointer hovers it over the hold with the free and blocked
// cells shown; Q and E turn it; a second tap, or Space, sets it down. Registered as the scene
// "CraneSandbox".
namespace tw {
class Engine;
class Scene;
}  // namespace tw

namespace tide {

inline constexpr const char* kCraneSandboxScene = "CraneSandbox";

void registerCraneSandbox(tw::Engine& engine);
void buildCraneSandbox(tw::Engine& engine, tw::Scene& scene);

}  // namespace tide
