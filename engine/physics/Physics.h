#pragma once
// World queries for game code, on the physics system of the current engine. Without one they
// find nothing. See PhysicsSystem for what each query reports; triggers count by default.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace tw::Physics {

inline bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = PhysicsSystem::kInfinity,
                    LayerMask layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

inline size_t raycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& hits,
                         float maxDistance = PhysicsSystem::kInfinity, LayerMask layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    hits.clear();
    PhysicsSystem* s = PhysicsSystem::current();
    return s ? s->raycastAll(origin, direction, hits, maxDistance, layerMask, triggers) : 0;
}

inline size_t overlapBox(glm::vec3 center, glm::vec3 halfExtents, std::vector<Collider*>& results,
                         glm::quat orientation = glm::quat(1, 0, 0, 0), LayerMask layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    results.clear();
    PhysicsSystem* s = PhysicsSystem::current();
    return s ? s->overlapBox(center, halfExtents, results, orientation, layerMask, triggers) : 0;
}

inline bool checkBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation = glm::quat(1, 0, 0, 0),
                     LayerMask layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->checkBox(center, halfExtents, orientation, layerMask, triggers);
}

inline bool boxCast(glm::vec3 center, glm::vec3 halfExtents, glm::vec3 direction, RaycastHit& hit,
                    glm::quat orientation = glm::quat(1, 0, 0, 0), float maxDistance = PhysicsSystem::kInfinity,
                    LayerMask layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->boxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

/// The point of `collider` nearest to `point` with the collider's object posed at `position`
/// and `rotation`; the point itself when inside.
inline glm::vec3 closestPoint(glm::vec3 point, const Collider& collider, glm::vec3 position, glm::quat rotation) {
    return collider.closestPoint(point, position, rotation);
}

}  // namespace tw::Physics
