/*
 * Steers a docked ship by setting its velocities on each physics step, in proportion to how far it
 * is from the berth, so it slows down as it arrives.
 */
#include "game/port/Mooring.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"

namespace tide {
namespace {

/// `degrees` brought into (-180, 180].
float wrapped(float degrees) {
    // 270 becomes 450, then 90, then -90; 180 leaves a remainder of 0, which is raised to 360 and
    // so stays 180.
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d <= 0.0f) d += 360.0f;
    return d - 180.0f;
}

float yawOf(const glm::quat& q) {
    glm::vec3 forward = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

float Mooring::alongsideYaw(float berthYaw, float shipYaw) {
    const float a = berthYaw + 90.0f, b = berthYaw - 90.0f;
    // With the berth at 0 and the ship at 30, 90 is 60 degrees away and -90 is 120, so 90 wins; a
    // tie also takes the first.
    return std::abs(wrapped(a - shipYaw)) <= std::abs(wrapped(b - shipYaw)) ? wrapped(a) : wrapped(b);
}

void Mooring::fixedUpdate() {
    if (!berth || !ship) return;
    const glm::vec3 offset = berth->transform().position() - ship->position();
    glm::vec3 wanted(offset.x * kPull, 0.0f, offset.z * kPull);
    // The cap acts beyond 5 m, where 5 × 0.8 reaches 4 m/s.
    if (float speed = glm::length(wanted); speed > kMaxSpeed) wanted *= kMaxSpeed / speed;
    const glm::vec3 v = ship->velocity();
    ship->setVelocity({wanted.x, v.y, wanted.z});
    const float shipYaw = yawOf(ship->rotation());
    const float error = wrapped(alongsideYaw(yawOf(berth->transform().rotation()), shipYaw) - shipYaw);
    // The tilt as an axis scaled by its sine, turned back at kUpright.
    const glm::vec3 righting = glm::cross(ship->rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)) * kUpright;
    ship->setAngularVelocity({righting.x, glm::radians(error) * kTurn, righting.z});
}

}  // namespace tide
