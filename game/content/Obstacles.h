#pragma once
// Rocks and buoys at sea (data asset "world/Obstacles"): static bodies to steer around or bump
// into. Positions in metres; the radius sizes the model and its collider.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw {
class Engine;
class Material;
}  // namespace tw

namespace tide {

struct ObstaclePlacement {
    std::string kind;  // "rock" or "buoy"
    std::array<float, 3> position{};
    float radius = 5.0f;
};

struct ObstacleLayout {
    static constexpr const char* assetPath = "world/Obstacles";
    std::vector<ObstaclePlacement> obstacles;
};

TW_JSON_RECORD(ObstaclePlacement, kind, position, radius)
TW_JSON_RECORD(ObstacleLayout, obstacles)

void buildObstacles(tw::Engine& engine, const std::shared_ptr<tw::Material>& material);

}  // namespace tide
