/*
 * Sweeps a box from the focus to the wanted camera place and, on a hit, eases the allowed distance
 * towards the clear one. That distance carries over between frames, so resolve should run once per
 * frame.
 */
#include "game/camera/CameraObstruction.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"

namespace tide {

glm::vec3 CameraObstruction::resolve(glm::vec3 focus, glm::vec3 wanted, float dt) {
    glm::vec3 line = wanted - focus;
    float distance = glm::length(line);
    // Leaving here also keeps the division below from meeting a zero length.
    if (layers == 0 || distance <= minimumDistance) {
        reset();
        return wanted;
    }
    glm::vec3 direction = line / distance;
    const glm::vec3 clearance(radius);
    const auto ignoreTriggers = tw::QueryTriggerInteraction::Ignore;
    tw::RaycastHit hit;
    if (!tw::Physics::boxCast(focus, clearance, direction, hit, glm::quat(1, 0, 0, 0), distance, layers, ignoreTriggers)) {
        reset();  // the way is clear: the follow's own glide eases the camera back out
        return wanted;
    }
    const float clear = std::max(hit.distance, minimumDistance);
    // After a reset the allowed distance is infinite; it must become finite before the blend
    // below.
    allowed_ = std::min(allowed_, distance);
    float rate = clear < allowed_ ? pullInRate : releaseRate;
    // From 10 m towards a clear 4 m, at rate 12 and 1/60 s, one step gives 8.8 m.
    allowed_ += (clear - allowed_) * std::clamp(dt * rate, 0.0f, 1.0f);
    glm::vec3 place = focus + direction * allowed_;
    // Still drawing in: never from inside something.
    if (allowed_ > clear && tw::Physics::checkBox(place, clearance, glm::quat(1, 0, 0, 0), layers, ignoreTriggers)) {
        allowed_ = clear;
        place = focus + direction * clear;
    }
    return place;
}

}  // namespace tide
