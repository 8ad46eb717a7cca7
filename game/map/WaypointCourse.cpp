/*
 * Each late update tests the straight line from ship to berth and, when a hazard lies across it,
 * plans the berth route and picks the point to steer for. The indicator's target then switches
 * from the port itself to one reused aim object, moved to that point. No route is kept between
 * frames: it is worked out afresh from the ship's present place. Nothing happens until follow has
 * named a port.
 */
#include "game/map/WaypointCourse.h"

#include <cstddef>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/ActiveShipHull.h"
#include "game/port/PortLayout.h"
#include "game/port/Port.h"
#include "game/core/AssetRecords.h"

namespace tide {

std::vector<glm::vec3> routeAround(glm::vec3 ship, const BerthPlace& to, const std::vector<Hazard>& hazards,
                                   const ApproachSettings& settings) {
    if (legIsClear(ship, to.berth, hazards, settings.hazardClearance)) return {};
    BerthRoute route = planBerthRoute(to, ship, settings, nullptr, hazards);
    size_t first = 0;  // the farthest point a clear leg reaches; the first when none does
    // Searched from the berth back, so the first hit skips the most points: if the third of five
    // is reachable, the first two are dropped.
    for (size_t i = route.points.size(); i-- > 0;)
        if (legIsClear(ship, route.points[i], hazards, settings.hazardClearance)) {
            first = i;
            break;
        }
    // At least the berth remains, so an empty result means a clear straight line; courseAround
    // relies on that.
    route.points.erase(route.points.begin(), route.points.begin() + static_cast<std::ptrdiff_t>(first));
    return std::move(route.points);
}

std::optional<glm::vec3> courseAround(glm::vec3 ship, const BerthPlace& to, const std::vector<Hazard>& hazards,
                                      const ApproachSettings& settings) {
    const std::vector<glm::vec3> route = routeAround(ship, to, hazards, settings);
    return route.empty() ? std::nullopt : std::optional<glm::vec3>(route.front());
}

std::vector<Hazard> loadGroundings() {
    std::vector<Hazard> hazards = loadSeaHazards(false);
    const PortLayout& layout = AssetRecords::get().record<PortLayout>();
    for (const PortDefinition& port : layout.ports) addLandHazards(port, hazards);
    return hazards;
}

void WaypointCourse::follow(Port& port) {
    port_ = &port;
    if (indicator) indicator->targetTransform = &port.gameObject();
}

void WaypointCourse::lateUpdate() {
    if (!port_ || !indicator) return;
    tw::GameObject* hull = ship ? ship.get() : activeShipHull();
    if (!hull) return;
    const glm::vec3 here = hull->transform().position();
    const std::optional<glm::vec3> next = courseAround(here, berthOf(*port_), hazards, settings);
    if (!next) {
        indicator->targetTransform = &port_->gameObject();
        return;
    }
    if (!aim_) aim_ = &engine().createObject("Waypoint Aim");
    glm::vec3 bearing = *next - here;
    bearing.y = 0.0f;
    const float metres = glm::length(bearing);
    glm::vec3 at = *next;
    // With a lead of 250 m, a point 100 m off is aimed at 250 m along the same bearing; under 1 mm
    // there is no bearing to divide out.
    if (metres > 1e-3f && metres < leadDistance) at = here + bearing / metres * leadDistance;
    at.y = 0.0f;
    aim_->transform().setPosition(at);
    indicator->targetTransform = aim_.get();
}

}  // namespace tide
