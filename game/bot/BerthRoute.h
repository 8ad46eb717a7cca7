#pragma once
// The way into a port's berth from open water. Quays and their land lie behind the docking area
// (the port's +z side), so a ship comes in along the port's axis from the sea: a point far out in
// front of the docking area, a lead-in point nearer, then the berth in the docking area. A ship
// already on that axis in front of the port goes straight to the berth (backing in when it
// faces away, as it does at its spawn point); one lying in another port's berth first backs
// out to that port's lead-in point. Rocks, buoys and mines on the way are passed wide by
// detour points beside them.
#include <vector>

#include <glm/vec3.hpp>

#include "game/bot/AutopilotSettings.h"

namespace tide {

class Port;

/// Something at sea to keep clear of: its middle and radius (m).
struct Hazard {
    glm::vec3 center{0.0f};
    float radius = 1.0f;
};

struct BerthRoute {
    std::vector<glm::vec3> points;  // world, on the water line; the last is the berth
    glm::vec3 inbound{0.0f, 0.0f, 1.0f};  // the direction the approach runs in (towards the quay)
};

/// A port's berth (its docking area's middle) and its axis from the quay out to sea.
struct BerthPlace {
    glm::vec3 berth{0.0f};
    glm::vec3 seaward{0.0f, 0.0f, -1.0f};
};
BerthPlace berthOf(const Port& port);

/// The route into `to` from `shipPosition`, out of the berth of `from` first when the ship lies
/// there (none: it does not).
BerthRoute planBerthRoute(const BerthPlace& to, glm::vec3 shipPosition, const HelmSettings& settings,
                          const BerthPlace* from = nullptr, const std::vector<Hazard>& hazards = {});

/// Inserts detour points so that no leg from `start` through `points` passes nearer than
/// `clearance` to the edge of a hazard.
void steerClearOf(glm::vec3 start, std::vector<glm::vec3>& points, const std::vector<Hazard>& hazards,
                  float clearance);

/// The rocks, buoys and mines of the sea (asset "world/Obstacles").
std::vector<Hazard> loadSeaHazards();

}  // namespace tide
