#pragma once
// The way over the sea, shared by the autopilot's helm and the player's waypoint. The way into
// a port's berth from open water. Quays and their land lie behind the docking area
// (the port's +z side), so a ship comes in along the port's axis from the sea: a point far out in
// front of the docking area, a lead-in point nearer, then the berth in the docking area. A ship
// already on that axis in front of the port goes straight to the berth (backing in when it
// faces away, as it does at its spawn point); one lying in another port's berth first backs
// out to that port's lead-in point. Rocks, buoys, mines and land on the way are passed wide by
// detour points beside them.
#include <vector>

#include <glm/vec3.hpp>

namespace tide {

class Port;
struct PortDefinition;

/// How a route comes into a berth and how wide it passes hazards (m).
struct ApproachSettings {
    /// The approach runs in along the port's axis: first a point this far out in front of the
    /// docking area, then one `leadInDistance` out, then the berth.
    float approachDistance = 230.0f;
    float leadInDistance = 70.0f;
    /// A ship already this close to the port's axis (sideways) and in front of it skips the approach.
    float corridorHalfWidth = 14.0f;
    /// Hazards are passed at least this far from their edge.
    float hazardClearance = 30.0f;
};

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
BerthRoute planBerthRoute(const BerthPlace& to, glm::vec3 shipPosition, const ApproachSettings& settings,
                          const BerthPlace* from = nullptr, const std::vector<Hazard>& hazards = {});

/// Inserts detour points so that no leg from `start` through `points` passes nearer than
/// `clearance` to the edge of a hazard.
void steerClearOf(glm::vec3 start, std::vector<glm::vec3>& points, const std::vector<Hazard>& hazards,
                  float clearance);

/// Whether the leg from `a` to `b` passes every hazard at least `clearance` from its edge.
bool legIsClear(glm::vec3 a, glm::vec3 b, const std::vector<Hazard>& hazards, float clearance);

/// The rocks, buoys and mines of the sea (asset "world/Obstacles"), the shipyard's pier and the
/// ship models lying at it.
std::vector<Hazard> loadSeaHazards(bool withBuoys = true);
/// The land behind a port's quay, as circles along it, in the world.
void addLandHazards(const PortDefinition& port, std::vector<Hazard>& hazards);

}  // namespace tide
