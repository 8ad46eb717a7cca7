#pragma once
// What the physics system keeps about one registered Rigidbody: its Bullet body, its shape,
// the colliders that make it up, and the frame of its centre of mass. Internal to the module.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/Proxy.h"

namespace tw {
class Rigidbody;
}

namespace tw::detail {

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;     // when the shape is more than one collider's own
    std::unique_ptr<btCollisionShape> placeholder;  // when the body has no solid collider
    Proxy proxy;
    std::vector<uint32_t> solids;    // collider slots in the body's shape, by compound child index
    std::vector<uint32_t> triggers;  // trigger collider slots moving with the body
    /// The centre-of-mass frame (principal axes) in the object's frame: body pose = object pose × comFrame.
    btTransform comFrame = btTransform::getIdentity();
    glm::vec3 lastPosition{0.0f};  // the object's pose when the physics last read or wrote it
    glm::quat lastRotation{1, 0, 0, 0};
    uint64_t lastVersion = ~uint64_t(0);  // the transform's world version at that pose
    bool dirty = true;    // shape or settings must be rebuilt
    bool queued = false;  // in the list of dirty bodies
    bool inWorld = false;
    bool built = false;   // its Bullet body has had a pose and mass properties at least once
    bool hasMovePosition = false, hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1, 0, 0, 0};
    bool movedByTarget = false;  // a kinematic move this step: its pose goes back to the transform
    // Velocities as the step began: contacts report the speed of the impact, not what the solver left.
    btVector3 stepStartVelocity{0, 0, 0};
    btVector3 stepStartAngularVelocity{0, 0, 0};

    btTransform objectPose() const { return body->getCenterOfMassTransform() * comFrame.inverse(); }
};

}  // namespace tw::detail
