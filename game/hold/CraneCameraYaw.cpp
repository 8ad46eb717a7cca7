#include "game/hold/CraneCameraYaw.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace tide {
namespace {

/// The heading of a flat direction, in the sense a positive yaw turns it.
float heading(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

float wrapped(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

Range craneCameraYawRange(glm::vec3 focus, glm::vec3 eye, glm::vec3 landward, float slackDegrees) {
    const glm::vec3 toEye = eye - focus;
    if (std::hypot(toEye.x, toEye.z) < 1e-3f || std::hypot(landward.x, landward.z) < 1e-3f) return {-180.0f, 180.0f};
    // The land's bearing from the camera's, seen from the focus: turning towards it takes the
    // camera further over the land until they line up; turning away, the camera passes over the
    // water and comes as far inland again at the mirror bearing.
    const float bearing = wrapped(heading(landward) - heading(toEye));
    const float slack = std::max(0.0f, slackDegrees);
    const float away = 360.0f - 2.0f * std::abs(bearing) + slack;
    return bearing >= 0.0f ? Range{-away, slack} : Range{-slack, away};
}

}  // namespace tide
