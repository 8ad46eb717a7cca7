/*
 * Takes everything from the hook's position, in a fixed order: the jib turns first, then the
 * trolley moves along it, and only then is the trolley's world position read to stretch the cable.
 */
#include "game/hold/CraneRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tide {

void CraneRig::lateUpdate() {
    if (!slewing || !trolley || !cable || !hook) return;
    tw::Transform& slew = slewing->transform();
    const glm::vec3 pivot = slew.position();
    const glm::vec3 hookTopPoint = hook->transform().position() + glm::vec3(0.0f, hookTop, 0.0f);
    glm::vec3 flat = hookTopPoint - pivot;
    flat.y = 0.0f;
    const float reach = glm::length(flat);
    // With the hook within 1 mm of the axis there is no direction, so the last turn stays. A hook
    // at flat (5, 0, 0) gives 90 degrees, turning +z onto +x.
    if (reach > 1e-3f) slew.setRotation(glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0)));
    trolley->transform().setLocalPosition({0.0f, 0.0f, std::clamp(reach, minReach, jibLength)});
    const glm::vec3 top = trolley->transform().position();
    const glm::vec3 span = top - hookTopPoint;
    const float length = glm::length(span);
    tw::Transform& c = cable->transform();
    c.setPosition((top + hookTopPoint) * 0.5f);
    c.setRotation(length > 1e-4f ? glm::quat(glm::vec3(0, 1, 0), span / length) : glm::quat(1, 0, 0, 0));
    c.setLocalScale({1.0f, std::max(length, 0.01f), 1.0f});
}

}  // namespace tide
