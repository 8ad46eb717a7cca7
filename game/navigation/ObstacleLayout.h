#pragma once
// Rocks and buoys at sea (data asset "world/Obstacles") and the places of the pickups (nitro,
// coins, mines): what the scene builds and the route planner steers round. Positions in metres;
// the radius sizes the model and its collider.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw::Resources {
class RecordCheck;
}

namespace tide {

struct ObstaclePlacement {
    std::string kind;  // "rock" or "buoy"
    std::array<float, 3> position{};
    float radius = 5.0f;
};

struct PickupPlacement {
    std::string kind;  // "nitro", "coin" or "mine"
    std::array<float, 3> position{};
};

struct ObstacleLayout {
    static constexpr const char* assetPath = "world/Obstacles";
    std::vector<ObstaclePlacement> obstacles;
    std::vector<PickupPlacement> pickups;
};

TW_JSON_RECORD(ObstaclePlacement, kind, position, radius)
TW_JSON_RECORD(PickupPlacement, kind, position)
TW_JSON_RECORD(ObstacleLayout, obstacles, pickups)

/// Obstacles of a size that can be modelled and steered around.
void checkRecord(ObstacleLayout& layout, tw::Resources::RecordCheck& check);

}  // namespace tide
