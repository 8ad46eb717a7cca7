/*
 * Draws a ship to its berth and turns it alongside by setting its velocities each physics step,
 * and on casting off sets it clear of the quay with its bow to the sea. While it pulls, stalled
 * compares what was asked of the hull with what it did; after enough windows with too little
 * headway the ship is made fast and merely held. restart clears this progress when the ship
 * changes or casts off.
 */
#include "game/port/Mooring.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ship/BoatController.h"

namespace tide {
namespace {

/// `degrees` brought into (-180, 180].
float wrapped(float degrees) {
    // 190 gives 370, then 10, then -170. fmod keeps the sign, so -190 gives -10, is lifted to 350
    // and ends as 170. Both 180 and -180 come out as 180.
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d <= 0.0f) d += 360.0f;
    return d - 180.0f;
}

// 0 looks along +z and 90 along +x.
float yawOf(const glm::quat& q) {
    glm::vec3 forward = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

// The ship may lie either way round along the quay, and the smaller turn wins: with the berth at 0
// and the ship at 100, 90 is 10 away and -90 is 170 away, so it is 90. A tie takes the first.
float Mooring::alongsideYaw(float berthYaw, float shipYaw) {
    const float a = berthYaw + 90.0f, b = berthYaw - 90.0f;
    return std::abs(wrapped(a - shipYaw)) <= std::abs(wrapped(b - shipYaw)) ? wrapped(a) : wrapped(b);
}

void Mooring::restart() {
    held_ = ship.get();
    madeFast_ = hasLast_ = false;
    askedVelocity_ = glm::vec3(0.0f);
    askedYawRate_ = askedMetres_ = madeMetres_ = askedDegrees_ = madeDegrees_ = 0.0f;
    windowSteps_ = stalledWindows_ = 0;
}

bool Mooring::stalled(glm::vec3 position, float yaw) {
    constexpr float step = static_cast<float>(tw::Time::fixedDeltaTime);
    if (hasLast_) {
        // What the last step asked of the hull, and how much of it the hull did.
        const float speed = glm::length(askedVelocity_);
        askedMetres_ += speed * step;
        // Only movement along the asked direction counts, and being pushed back counts against it.
        // The speed check avoids dividing by zero.
        if (speed > 0.0f) madeMetres_ += glm::dot(position - lastPosition_, askedVelocity_ / speed);
        askedDegrees_ += std::abs(askedYawRate_) * step;
        // Wrapped so that going from 179 to -179 counts as 2 degrees, not -358. The sign makes a
        // turn the asked way positive.
        madeDegrees_ += wrapped(yaw - lastYaw_) * (askedYawRate_ < 0.0f ? -1.0f : 1.0f);
    }
    hasLast_ = true;
    lastPosition_ = position;
    lastYaw_ = yaw;
    const int windowLength = std::max(1, static_cast<int>(std::lround(kProgressWindow / step)));
    // A verdict falls only at the end of a window; the steps between just add up.
    if (++windowSteps_ < windowLength) return false;
    const bool moveAsked = askedMetres_ > kSettledMetres, turnAsked = askedDegrees_ > kSettledDegrees;
    const bool moved = moveAsked && madeMetres_ >= kMinHeadway * askedMetres_;
    const bool turned = turnAsked && madeDegrees_ >= kMinHeadway * askedDegrees_;
    // Headway in either moving or turning resets the count, and so does a window that asked for
    // next to nothing: that ship has settled, not stalled.
    stalledWindows_ = (moveAsked || turnAsked) && !moved && !turned ? stalledWindows_ + 1 : 0;
    askedMetres_ = madeMetres_ = askedDegrees_ = madeDegrees_ = 0.0f;
    windowSteps_ = 0;
    return stalledWindows_ >= kStalledWindows;
}

void Mooring::fixedUpdate() {
    if (ship.get() != held_) restart();
    if (!berth || !ship) return;
    const glm::vec3 position = ship->position();
    const float shipYaw = yawOf(ship->rotation());
    // Runs before the new request is stored, because the position now shows what the previous
    // step's request achieved.
    if (!madeFast_ && stalled(position, shipYaw)) madeFast_ = true;
    glm::vec3 wanted(0.0f);
    float yawRate = 0.0f;  // degrees/s
    if (!madeFast_) {
        const glm::vec3 offset = berth->transform().position() - position;
        wanted = glm::vec3(offset.x * kPull, 0.0f, offset.z * kPull);
        // Scales the whole vector, so the cap slows the ship without changing its direction.
        if (float speed = glm::length(wanted); speed > kMaxSpeed) wanted *= kMaxSpeed / speed;
        yawRate = wrapped(alongsideYaw(yawOf(berth->transform().rotation()), shipYaw) - shipYaw) * kTurn;
    }
    askedVelocity_ = wanted;
    askedYawRate_ = yawRate;
    const glm::vec3 v = ship->velocity();
    // The vertical speed is passed through, leaving the ship's rise and fall to the physics.
    ship->setVelocity({wanted.x, v.y, wanted.z});
    // The tilt as an axis scaled by its sine, turned back at kUpright.
    const glm::vec3 righting = glm::cross(ship->rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)) * kUpright;
    // Once made fast the yaw rate is 0, but the ship is still righted.
    ship->setAngularVelocity({righting.x, glm::radians(yawRate), righting.z});
}

Mooring::Pose Mooring::releasePose(glm::vec3 shipPosition, float length) const {
    Pose pose;
    if (!berth) return {shipPosition, {}};
    const tw::Transform& b = berth->transform();
    glm::vec3 seaward = b.rotation() * glm::vec3(0, 0, -1);
    // Flattened, so a tilted berth does not move the ship up or down.
    seaward = glm::normalize(glm::vec3(seaward.x, 0.0f, seaward.z));
    // Abreast of where the ship lies along the quay, its middle half a length and the clearance off the wall.
    const glm::vec3 offset = shipPosition - b.position();
    const float outFromWall = quayDistance + glm::dot(offset, seaward);
    const float wanted = length * 0.5f + kSternClearance;
    // With 12 m off the wall and 25 m wanted it moves 13 m seaward; a ship already further out is
    // not drawn back in.
    pose.position = shipPosition + seaward * std::max(0.0f, wanted - outFromWall);
    pose.rotation = tw::lookRotation(seaward);
    return pose;
}

void Mooring::castOff(BoatController& boat) {
    // Cleared before restart, or the next physics step would pull the ship back to the berth it
    // has just left.
    if (ship && ship.get() == boat.rigidBody.get()) ship = nullptr;
    restart();
    tw::Rigidbody* body = boat.rigidBody.get();
    if (!body || !berth) return;
    const tw::BoxCollider* hull = body->gameObject().getComponent<tw::BoxCollider>();
    const float length = hull ? hull->size().z : 0.0f;
    const Pose pose = releasePose(boat.transform().position(), length);
    boat.TeleportTo(pose.position, pose.rotation);
    // Drops the speed the mooring last set, which would otherwise carry on after the move.
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
}

}  // namespace tide
