/*
 * Flies a camera along an arc around its target, working out the whole pose from the elapsed time
 * on each update, so no error builds up. Enabling it restarts the flight.
 */
#include "game/tutorial/FlyOverCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tide {

void FlyOverCamera::onEnable() {
    elapsed_ = 0.0f;
    place();
}

void FlyOverCamera::lateUpdate() {
    elapsed_ += static_cast<float>(engine().time().deltaTime);
    place();
}

void FlyOverCamera::place() {
    if (!target) return;
    const tw::Transform& at = target->transform();
    // Held at 1 once the time is up, so the camera rests at the end of the arc; a duration of 0 or
    // less starts there.
    const float progress = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    // Starts out at sea in front of the port (its -z side) and swings round.
    const float angle = glm::radians(turnDegrees * (progress - 0.5f));
    // With 90 degrees the angle runs from -45 to 45, and at 0 the direction is the target's own
    // -z.
    const glm::vec3 seaward = at.rotation() * glm::vec3(std::sin(angle), 0.0f, -std::cos(angle));
    const glm::vec3 eye = at.position() + seaward * radius + glm::vec3(0.0f, height, 0.0f);
    transform().setPositionAndRotation(eye, tw::lookRotation(at.position() - eye));
}

}  // namespace tide
