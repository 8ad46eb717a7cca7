#include "game/bot/BerthRoute.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"

namespace tide {

BerthRoute planBerthRoute(glm::vec3 berth, glm::vec3 seaward, glm::vec3 shipPosition, const HelmSettings& settings) {
    BerthRoute route;
    berth.y = 0.0f;
    seaward.y = 0.0f;
    seaward = glm::length(seaward) > 1e-4f ? glm::normalize(seaward) : glm::vec3(0.0f, 0.0f, -1.0f);
    route.inbound = -seaward;
    glm::vec3 offset = shipPosition - berth;
    offset.y = 0.0f;
    const float out = glm::dot(offset, seaward);                     // m in front of the berth
    const float aside = glm::length(offset - seaward * out);          // m off the axis
    const bool onAxis = out > 0.0f && out < settings.approachDistance && aside < settings.corridorHalfWidth;
    if (!onAxis) {
        route.points.push_back(berth + seaward * settings.approachDistance);
        route.points.push_back(berth + seaward * settings.leadInDistance);
    }
    route.points.push_back(berth);
    return route;
}

BerthRoute planBerthRoute(const Port& port, glm::vec3 shipPosition, const HelmSettings& settings) {
    const tw::Transform& frame = port.transform();
    glm::vec3 berth = port.cl_dockingArea ? port.cl_dockingArea->transform().position() : frame.position();
    // The quay faces the sea towards the port's -z.
    return planBerthRoute(berth, -frame.forward(), shipPosition, settings);
}

}  // namespace tide
