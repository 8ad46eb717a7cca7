#include "game/port/Mooring.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ship/BoatController.h"

namespace tide {
namespace {

/// `degrees` brought into (-180, 180].
float wrapped(float degrees) {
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
    return std::abs(wrapped(a - shipYaw)) <= std::abs(wrapped(b - shipYaw)) ? wrapped(a) : wrapped(b);
}

void Mooring::fixedUpdate() {
    if (!berth || !ship) return;
    const glm::vec3 offset = berth->transform().position() - ship->position();
    glm::vec3 wanted(offset.x * kPull, 0.0f, offset.z * kPull);
    if (float speed = glm::length(wanted); speed > kMaxSpeed) wanted *= kMaxSpeed / speed;
    const glm::vec3 v = ship->velocity();
    ship->setVelocity({wanted.x, v.y, wanted.z});
    const float shipYaw = yawOf(ship->rotation());
    const float error = wrapped(alongsideYaw(yawOf(berth->transform().rotation()), shipYaw) - shipYaw);
    // The tilt as an axis scaled by its sine, turned back at kUpright.
    const glm::vec3 righting = glm::cross(ship->rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)) * kUpright;
    ship->setAngularVelocity({righting.x, glm::radians(error) * kTurn, righting.z});
}

Mooring::Pose Mooring::releasePose(glm::vec3 shipPosition, float length) const {
    Pose pose;
    if (!berth) return {shipPosition, {}};
    const tw::Transform& b = berth->transform();
    glm::vec3 seaward = b.rotation() * glm::vec3(0, 0, -1);
    seaward = glm::normalize(glm::vec3(seaward.x, 0.0f, seaward.z));
    // Abreast of where the ship lies along the quay, its middle half a length and the clearance off the wall.
    const glm::vec3 offset = shipPosition - b.position();
    const float outFromWall = quayDistance + glm::dot(offset, seaward);
    const float wanted = length * 0.5f + kSternClearance;
    pose.position = shipPosition + seaward * std::max(0.0f, wanted - outFromWall);
    pose.rotation = tw::lookRotation(seaward);
    return pose;
}

void Mooring::castOff(BoatController& boat) {
    if (ship && ship.get() == boat.rigidBody.get()) ship = nullptr;
    tw::Rigidbody* body = boat.rigidBody.get();
    if (!body || !berth) return;
    const tw::BoxCollider* hull = body->gameObject().getComponent<tw::BoxCollider>();
    const float length = hull ? hull->size().z : 0.0f;
    const Pose pose = releasePose(boat.transform().position(), length);
    boat.TeleportTo(pose.position, pose.rotation);
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
}

}  // namespace tide
