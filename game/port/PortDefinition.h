#pragma once
// One port as data (an entry of the asset "world/PortLayout"): who the port is (id, the name the
// player reads, its colour and the symbol that always goes with the colour), where it stands, its
// harbour's calm water, the ship's spawn point, its working areas (the docking area on the water
// in front of the quay, which is also the berth, the pickup area with the places orders appear,
// the delivery area, the crane's parking place), the views of the quay while docked, and the look
// of its quay (lengths, land, warehouses, tanks, colours).
//
// Positions in metres: `position` and `spawnPosition` in the world, everything else in the
// port's own frame (origin at the quay's middle on the water line, x along the quay, the sea
// towards -z). Yaw in degrees about the up axis.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tide {

/// A place and heading in the port's frame.
struct PortSpot {
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
};

/// A box in the port's frame: `center` is the middle of its base.
struct PortArea {
    std::array<float, 3> center{};
    float yawDegrees = 0.0f;
    std::array<float, 3> size{10, 6, 10};
};

/// The pickup area: its box and the places where new orders appear (at least two).
struct PickupArea {
    std::array<float, 3> center{};
    float yawDegrees = 0.0f;
    std::array<float, 3> size{10, 6, 10};
    std::vector<PortSpot> spawnLocations;
};

/// The calm water over the berth: full calm within `endDistance` of its middle, waves back to
/// full height at `startDistance` (m).
struct HarbourCalm {
    std::array<float, 3> center{0.0f, 0.0f, -55.0f};  // m in front of the port's middle
    float startDistance = 190.0f;
    float endDistance = 70.0f;
    float amount = 0.85f;  // 0 .. 1 of the waves taken away
};

/// A view of the port while a ship is docked: where the camera stands and what it looks at.
struct PortView {
    std::string name;
    std::array<float, 3> eye{0, 40, -60};
    std::array<float, 3> focus{0, 0, 0};
};

/// The port menu's places in the port's frame: its views and where the crane waits.
struct PortMenuPlaces {
    PortView overviewView;              // the overview page: the quay, the ship and both areas
    PortView ordersView;                // the order list: the pickup area
    std::vector<PortView> orderViews;   // an order's details: its stack, one per spawn location
    PortView deliveryView;              // placing a container for this port: the drop-off grid
    PortSpot craneAboveOrders;
    PortSpot craneAboveShip;
    PortSpot craneAboveDropOff;
};

/// A warehouse standing on the quay or the land behind it; `position` is the middle of its
/// footprint (x, z), its floor is the ground it stands on.
struct Warehouse {
    std::array<float, 2> position{};
    std::array<float, 3> size{34, 10, 18};
    std::string color = "#4f7ca8";
    std::string roof = "#6e6a66";
};

/// A round tank or tower standing on the ground at `position` (x, z).
struct Tank {
    std::array<float, 2> position{};
    float diameter = 10.0f;
    float height = 12.0f;
    std::string color = "#d8d4cc";
};

/// The look of a port's quay and land.
struct QuayLook {
    float length = 200.0f;       // m along the water
    float depth = 40.0f;         // m from the quay wall to the land
    float landWidth = 260.0f;    // m
    float landDepth = 120.0f;    // m
    float landRise = 0.0f;       // m the land stands above the lowest it may (the highest crest's clearance)
    std::string concrete = "#a59d92";
    std::string edge = "#59544d";
    std::string land = "#6f9a52";
    std::string gantry = "#e8b830";
    int bollards = 8;
    std::vector<Warehouse> warehouses;
    std::vector<Tank> tanks;
};

struct PortDefinition {
    std::string portId;
    std::string displayName;
    std::string color = "#ffffff";
    std::string symbol = "circle";  // one of kPortSymbols
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
    std::array<float, 3> spawnPosition{};  // world
    float spawnYawDegrees = 0.0f;
    HarbourCalm harbourCalm;
    PortArea dockingArea;
    float dockingSeconds = 3.0f;  // s a ship waits in the docking area
    float wakeDistance = 450.0f;  // m: farther from the ship, the harbour's waiting cargo sleeps
    PickupArea pickupArea;
    PortArea deliveryArea;
    PortSpot craneParking;
    PortMenuPlaces portMenu;
    QuayLook quay;
};

TW_JSON_RECORD(PortSpot, position, yawDegrees)
TW_JSON_RECORD(PortArea, center, yawDegrees, size)
TW_JSON_RECORD(PickupArea, center, yawDegrees, size, spawnLocations)
TW_JSON_RECORD(HarbourCalm, center, startDistance, endDistance, amount)
TW_JSON_RECORD(PortView, name, eye, focus)
TW_JSON_RECORD(PortMenuPlaces, overviewView, ordersView, orderViews, deliveryView, craneAboveOrders, craneAboveShip,
               craneAboveDropOff)
TW_JSON_RECORD(Warehouse, position, size, color, roof)
TW_JSON_RECORD(Tank, position, diameter, height, color)
TW_JSON_RECORD(QuayLook, length, depth, landWidth, landDepth, landRise, concrete, edge, land, gantry, bollards,
               warehouses, tanks)
TW_JSON_RECORD(PortDefinition, portId, displayName, color, symbol, position, yawDegrees, spawnPosition,
               spawnYawDegrees, harbourCalm, dockingArea, dockingSeconds, wakeDistance, pickupArea, deliveryArea, craneParking,
               portMenu, quay)

}  // namespace tide
