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
    const bool lastLeg = next_ + 1 >= route_.points.size();
    if (!lastLeg && glm::length(flat(route_.points[next_]) - here) < settings_.waypointRadius) ++next_;
    const glm::vec3 target = flat(route_.points[next_]);
    const bool finalLeg = next_ + 1 >= route_.points.size();
    const glm::vec3 toTarget = target - here;
    const float distance = glm::length(toTarget);
    const float forwardSpeed = glm::dot(flat(pose.velocity), glm::normalize(flat(pose.forward)));

    // Along the last leg the berth is measured along the approach, so a ship that is a little
    // aside still stops level with it rather than circling it.
    float along = finalLeg ? glm::dot(toTarget, route_.inbound) : distance;
    if (finalLeg && next_ == 0 && !astern_) {
        // Straight to the berth (no approach): back in when it lies behind and near.
        float behind = -glm::dot(glm::normalize(flat(pose.forward)), route_.inbound);
        astern_ = behind > 0.5f && distance < settings_.asternDistance;
    }
    if (finalLeg && std::abs(along) < settings_.berthTolerance && std::abs(forwardSpeed) < settings_.creepSpeed + 0.1f)
        arrived_ = true;

    // Aim along the approach on the last leg (the berth point itself swings about once close).
    glm::vec3 aim = finalLeg && distance < settings_.berthTolerance * 4.0f ? route_.inbound : toTarget;
    if (astern_) aim = -aim;
    float error = headingError(pose.forward, aim);
    float rudder = std::clamp(error * settings_.rudderPerDegree - pose.turnRate * settings_.yawDamping, -1.0f, 1.0f);

    // The speed the distance left allows, signed: ahead, or astern when backing in.
    float left = finalLeg ? along : distanceLeft(pose.position);
    float allowed = std::sqrt(2.0f * settings_.braking * std::max(0.0f, std::abs(left)));
    float wanted = std::min(settings_.cruiseSpeed, allowed);
    if (finalLeg && std::abs(left) > settings_.berthTolerance * 0.5f) wanted = std::max(wanted, settings_.creepSpeed);
    if (finalLeg && std::abs(left) <= settings_.berthTolerance * 0.5f) wanted = 0.0f;
    if (left < 0.0f) wanted = -wanted;  // overshot: come back
    if (astern_) wanted = -wanted;
    if (std::abs(error) > settings_.turnInPlaceDegrees && !astern_ && !finalLeg) wanted = std::min(wanted, 1.0f);
    float throttle = std::clamp((wanted - forwardSpeed) * settings_.throttleGain, -1.0f, 1.0f);
    if (wanted >= settings_.cruiseSpeed) throttle = 1.0f;
    return {rudder, throttle};
}

}  // namespace tide
