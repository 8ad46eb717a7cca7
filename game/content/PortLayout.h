#pragma once
// The seven ports as data (asset "world/PortLayout"): who each port is (id, the name the player
// reads, its colour and the symbol that goes with the colour), where it stands, its harbour's calm
// water and the ship's spawn point. The docking, pickup and delivery areas and the crane's
// parking place are slots the port logic fills; an empty slot (size 0, no points) is not placed
// yet. Positions in metres (world for the port, the port's own frame for its parts: x along the
// quay, z out to sea is -z), yaw in degrees about the up axis.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tide {

/// A box in the port's frame; a size of 0 means not placed.
struct PortArea {
    std::array<float, 3> center{};
    std::array<float, 3> size{};
};

/// A place and heading in the port's frame.
struct PortSpot {
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
};

/// The calm water over the berth: full calm within `endDistance` of its middle, waves back to
/// full height at `startDistance` (m).
struct HarbourCalm {
    std::array<float, 3> center{0.0f, 0.0f, -55.0f};  // m in front of the port's middle
    float startDistance = 190.0f;
    float endDistance = 70.0f;
    float amount = 0.85f;  // 0 .. 1 of the waves taken away
};

struct PortPlacement {
    std::string portId;
    std::string displayName;
    std::string color = "#ffffff";
    std::string symbol;  // the shape shown beside the colour: "anchor", "star", ...
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
    std::array<float, 3> spawnPosition{};  // world
    float spawnYawDegrees = 0.0f;
    HarbourCalm harbourCalm;
    PortArea dockingArea;
    std::vector<PortSpot> pickupArea;  // where orders' containers appear
    PortArea deliveryArea;
    PortSpot craneParking;
};

struct PortLayout {
    static constexpr const char* assetPath = "world/PortLayout";
    std::vector<PortPlacement> ports;
};

TW_JSON_RECORD(PortArea, center, size)
TW_JSON_RECORD(PortSpot, position, yawDegrees)
TW_JSON_RECORD(HarbourCalm, center, startDistance, endDistance, amount)
TW_JSON_RECORD(PortPlacement, portId, displayName, color, symbol, position, yawDegrees, spawnPosition,
               spawnYawDegrees, harbourCalm, dockingArea, pickupArea, deliveryArea, craneParking)
TW_JSON_RECORD(PortLayout, ports)

}  // namespace tide
