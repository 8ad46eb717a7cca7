#pragma once
// Rocks and buoys at sea (data asset "world/Obstacles") and the places of the pickups (nitro,
// coins, mines): what the scene builds and the route planner steers round. Positions in metres;
// the radius sizes the model and its collider; buoys ride on moorings.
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

/// How a buoy rides on its chain: a hull shoves it aside and it swings back over its anchor.
struct BuoyMooring {
    float massKg = 400.0f;
    float swingSeconds = 6.0f;  // the period of the swing back to the anchor
    float damping = 0.7f;       // of the critical: 1 comes back without overshooting
};

struct PickupPlacement {
    std::string kind;  // "nitro", "coin" or "mine"
    std::array<float, 3> position{};
};

struct ObstacleLayout {
    static constexpr const char* assetPath = "world/Obstacles";
    std::vector<ObstaclePlacement> obstacles;
    std::vector<PickupPlacement> pickups;
    BuoyMooring buoyMooring;
};

TW_JSON_RECORD(ObstaclePlacement, kind, position, radius)
TW_JSON_RECORD(BuoyMooring, massKg, swingSeconds, damping)
TW_JSON_RECORD(PickupPlacement, kind, position)
TW_JSON_RECORD(ObstacleLayout, obstacles, pickups, buoyMooring)

/// Obstacles of a size that can be modelled and steered around.
void checkRecord(ObstacleLayout& layout, tw::Resources::RecordCheck& check);

}  // namespace tide
