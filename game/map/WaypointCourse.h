#pragma once
// Where the waypoint points: straight at the destination port while the way there is open
// water, else at the next open-water point of the route around what lies between (the route
// the autopilot would plan into that port's berth), so the arrow never leads across land, rocks
// or mines. The point it aims at stands far enough ahead of the ship that the indicator never
// counts it as reached on the way.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/navigation/BerthRoute.h"

namespace tide {

class Port;
class TransformIndicator;

/// The point to steer for from `ship` towards the berth `to`: none while the straight line to
/// the berth is clear; else the farthest point of the planned route that a clear leg reaches
/// (the route's first point when none does).
std::optional<glm::vec3> courseAround(glm::vec3 ship, const BerthPlace& to, const std::vector<Hazard>& hazards,
                                      const ApproachSettings& settings);

/// The way the waypoint leads from `ship` to the berth `to`, for drawing it: none while the
/// straight line is clear; else the point `courseAround` gives, then the rest of the planned
/// route after it, ending at the berth.
std::vector<glm::vec3> routeAround(glm::vec3 ship, const BerthPlace& to, const std::vector<Hazard>& hazards,
                                   const ApproachSettings& settings);

/// What a ship can run aground on at sea: rocks, mines, the shipyard's pier and every port's
/// land, from the world's data (buoys only mark the way).
std::vector<Hazard> loadGroundings();

class WaypointCourse : public tw::Component {
public:
    tw::Ref<TransformIndicator> indicator;
    /// The ship steered; none: the active ship's hull.
    tw::Ref<tw::GameObject> ship;
    std::vector<Hazard> hazards;
    ApproachSettings settings;
    /// m: an aim nearer than this is pushed out along the same bearing.
    float leadDistance = 250.0f;

    /// From now on the indicator is led to `port`.
    void follow(Port& port);
    Port* port() const { return port_.get(); }
    /// The object the indicator points at while a route leads round; none until needed.
    tw::GameObject* aim() const { return aim_.get(); }
    void lateUpdate() override;

private:
    tw::Ref<Port> port_;
    tw::Ref<tw::GameObject> aim_;
};

}  // namespace tide
