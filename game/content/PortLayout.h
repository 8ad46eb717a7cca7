#pragma once
// Where the seven ports and their ship spawn points stand in the world (data asset
// "world/PortLayout"). Positions in metres, yaw in degrees about the up axis.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct PortPlacement {
    std::string portId;
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
    std::array<float, 3> spawnPosition{};
    float spawnYawDegrees = 0.0f;
};

struct PortLayout {
    static constexpr const char* assetPath = "world/PortLayout";
    std::vector<PortPlacement> ports;
};

TW_JSON_RECORD(PortPlacement, portId, position, yawDegrees, spawnPosition, spawnYawDegrees)
TW_JSON_RECORD(PortLayout, ports)

}  // namespace tide
