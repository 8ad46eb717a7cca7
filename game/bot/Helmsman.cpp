#include "game/bot/Helmsman.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace tide {
namespace {

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

float Helmsman::headingError(glm::vec3 forward, glm::vec3 towards) {
    glm::vec3 f = flat(forward), t = flat(towards);
    if (glm::length(f) < 1e-5f || glm::length(t) < 1e-5f) return 0.0f;
    // x right, y up, z forward: turning right takes +z towards +x.
    float angle = std::atan2(f.z * t.x - f.x * t.z, f.x * t.x + f.z * t.z);
    return glm::degrees(angle);
}

void Helmsman::follow(BerthRoute route) {
    route_ = std::move(route);
    next_ = 0;
    astern_ = false;
    decided_ = false;
    arrived_ = false;
}

float Helmsman::distanceLeft(glm::vec3 position) const {
    float left = 0.0f;
    glm::vec3 from = flat(position);
    for (size_t i = next_; i < route_.points.size(); ++i) {
        left += glm::length(flat(route_.points[i]) - from);
        from = flat(route_.points[i]);
    }
    return left;
}

glm::vec2 Helmsman::steer(const ShipPose& pose) {
    if (route_.points.empty()) return glm::vec2(0.0f);
    const glm::vec3 here = flat(pose.position);
    const glm::vec3 bow = glm::length(flat(pose.forward)) > 1e-4f ? glm::normalize(flat(pose.forward)) : glm::vec3(0, 0, 1);
    // A point is passed once near, or once the ship is beyond it along the leg that leads there.
    while (next_ + 1 < route_.points.size()) {
        const glm::vec3 point = flat(route_.points[next_]);
        const glm::vec3 from = next_ == 0 ? point - bow : flat(route_.points[next_ - 1]);
        const glm::vec3 leg = point - from;
        const bool beyond = next_ > 0 && glm::length(leg) > 1e-3f && glm::dot(here - point, leg) > 0.0f;
        if (glm::length(point - here) >= settings_.waypointRadius && !beyond) break;
        ++next_;
        decided_ = false;
    }
    const glm::vec3 target = flat(route_.points[next_]);
    const bool finalLeg = next_ + 1 >= route_.points.size();
    const glm::vec3 toTarget = target - here;
    const float distance = glm::length(toTarget);
    const float forwardSpeed = glm::dot(flat(pose.velocity), bow);
    if (!decided_) {
        // A point a short way behind is backed to rather than turned round for.
        astern_ = distance > 1e-3f && glm::dot(bow, toTarget / distance) < -0.5f && distance < settings_.asternDistance;
        decided_ = true;
    }

    // Along the last leg the berth is measured along the approach, so a ship that is a little
    // aside still stops level with it rather than circling it.
    const float along = finalLeg ? glm::dot(toTarget, route_.inbound) : distance;
    if (finalLeg && std::abs(along) < settings_.berthTolerance && std::abs(forwardSpeed) < settings_.creepSpeed + 0.1f)
        arrived_ = true;

    // Aim along the approach once close (the berth point itself swings about at the last metres).
    glm::vec3 aim = finalLeg && distance < settings_.berthTolerance * 4.0f ? route_.inbound * (along < 0 ? -1.0f : 1.0f)
                                                                           : toTarget;
    if (astern_) aim = -aim;
    const float error = headingError(bow, aim);
    const float rudder =
        std::clamp(error * settings_.rudderPerDegree - pose.turnRate * settings_.yawDamping, -1.0f, 1.0f);

    // The speed the distance left allows: full ahead at sea, slowing for the turns onto the
    // approach, to a creep towards the berth and a stop in it (or at a point backed to).
    float wanted = settings_.cruiseSpeed;
    const size_t last = route_.points.size() - 1;
    float ahead = 0.0f;  // m along the route to point j
    glm::vec3 from = here;
    for (size_t j = next_; j <= last; ++j) {
        ahead += glm::length(flat(route_.points[j]) - from);
        from = flat(route_.points[j]);
        const bool stop = j == last || (j == next_ && astern_);
        const float there = stop ? 0.0f : j + 3 > last ? settings_.cornerSpeed : settings_.cruiseSpeed;
        const float d = j == last && finalLeg ? std::abs(along) : ahead;
        wanted = std::min(wanted, std::sqrt(there * there + 2.0f * settings_.braking * d));
        if (stop) break;
    }
    const bool stopping = finalLeg || astern_;
    const float left = finalLeg ? along : distance;
    if (stopping) {
        wanted = std::abs(left) > settings_.berthTolerance * 0.5f ? std::max(wanted, settings_.creepSpeed) : 0.0f;
        if (left < 0.0f) wanted = -wanted;  // overshot: come back
    }
    if (astern_) wanted = -wanted;
    // Slow for a turn, so the ship turns short instead of swinging wide into the buoys.
    if (!astern_ && std::abs(error) > settings_.turnInPlaceDegrees) wanted = std::min(wanted, settings_.turningSpeed);
    else if (!astern_ && std::abs(error) > settings_.slowTurnDegrees) wanted = std::min(wanted, settings_.cornerSpeed);
    float throttle = std::clamp((wanted - forwardSpeed) * settings_.throttleGain, -1.0f, 1.0f);
    return {rudder, throttle};
}

}  // namespace tide
