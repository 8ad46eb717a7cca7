#pragma once
// Where each port's working areas lie, in the port's own frame (data asset "world/PortAreas",
// keyed by port id): the docking area on the water in front of the quay (also the berth the
// ship is parked at), the pickup area on the quay with its order spawn locations, the delivery
// area painted in the port's colour with its symbol, the crane's parking place and the view of
// the quay while docked. Positions in metres, yaw in degrees.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw {
class Engine;
}

namespace tide {

class Port;

struct AreaPose {
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
};

struct AreaBox {
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
    std::array<float, 3> size{10, 6, 10};
};

struct PickupAreaDefinition {
    AreaBox area;
    std::vector<AreaPose> spawnLocations;
};

struct PortAreasDefinition {
    std::string portId;
    std::string displayName;
    std::string color = "#ffffff";
    std::string symbol = "circle";
    AreaBox dockingArea;
    PickupAreaDefinition pickupArea;
    AreaBox deliveryArea;
    AreaPose craneParking;
    std::array<float, 3> viewPosition{0, 40, -60};
    std::array<float, 3> viewTarget{0, 0, 0};
    float dockingSeconds = 3.0f;  // s a ship waits in the docking area
};

struct PortAreas {
    static constexpr const char* assetPath = "world/PortAreas";
    std::vector<PortAreasDefinition> ports;
    /// The entry of `portId`, or none.
    const PortAreasDefinition* find(const std::string& portId) const;
};

TW_JSON_RECORD(AreaPose, position, yawDegrees)
TW_JSON_RECORD(AreaBox, position, yawDegrees, size)
TW_JSON_RECORD(PickupAreaDefinition, area, spawnLocations)
TW_JSON_RECORD(PortAreasDefinition, portId, displayName, color, symbol, dockingArea, pickupArea, deliveryArea, craneParking,
               viewPosition, viewTarget, dockingSeconds)
TW_JSON_RECORD(PortAreas, ports)

/// Builds the port's areas from `definition` under the port's object and wires them to the
/// port: docking area (with the shared progress bar), pickup area and spawn locations,
/// delivery area, crane parking, the view of the quay, the port's marker on screen, its colour
/// and symbol, and the order templates. Also sets the collision layers of ports and cargo.
void buildPortAreas(tw::Engine& engine, Port& port, const PortAreasDefinition& definition);
/// The same with the port's entry of the asset; a port without one is logged and left bare.
void buildPortAreas(tw::Engine& engine, Port& port);

}  // namespace tide
