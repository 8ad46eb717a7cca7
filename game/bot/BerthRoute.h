#pragma once
// The way into a port's berth from open water. Quays and their land lie behind the docking area
// (the port's +z side), so a ship comes in along the port's axis from the sea: a point far out in
// front of the docking area, a lead-in point nearer, then the berth in the docking area. A ship
// already on that axis in front of the port goes straight to the berth (backing in when it
// faces away, as it does at its spawn point).
#include <vector>

#include <glm/vec3.hpp>

#include "game/bot/AutopilotSettings.h"

namespace tide {

class Port;

struct BerthRoute {
    std::vector<glm::vec3> points;  // world, on the water line; the last is the berth
    glm::vec3 inbound{0.0f, 0.0f, 1.0f};  // the direction the approach runs in (towards the quay)
};

/// The route for a port whose docking area's middle is `berth` and whose axis from the quay out
/// to sea is `seaward` (unit, horizontal).
BerthRoute planBerthRoute(glm::vec3 berth, glm::vec3 seaward, glm::vec3 shipPosition, const HelmSettings& settings);
/// The same for a port of the scene (its docking area, else its own place).
BerthRoute planBerthRoute(const Port& port, glm::vec3 shipPosition, const HelmSettings& settings);

}  // namespace tide
