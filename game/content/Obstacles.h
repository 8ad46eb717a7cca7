#pragma once
// Builds the rocks and buoys of "world/Obstacles" as static bodies to steer around or bump into;
// the pickups' places in the same asset are set out by the pickups code.
#include <memory>

#include "game/navigation/ObstacleLayout.h"

namespace tw {
class Engine;
class Material;
}  // namespace tw

namespace tide {

void buildObstacles(tw::Engine& engine, const std::shared_ptr<tw::Material>& material);

}  // namespace tide
