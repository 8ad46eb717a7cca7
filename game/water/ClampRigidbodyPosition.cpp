/*
 * Turns the offset to the target into an acceleration, zeroing switched-off axes first: 2 m on one
 * axis gives 0.1 m/s². Without target or body nothing happens.
 */
#include "game/water/ClampRigidbodyPosition.h"

#include "engine/physics/Rigidbody.h"

namespace tide {

namespace {
constexpr float kPullPerMetre = 0.05f;  // 1/s²
}

void ClampRigidbodyPosition::fixedUpdate() {
    if (!targetposition || !rigidBody) return;
    force = targetposition->transform().position() - rigidBody->position();
    if (!x) force.x = 0.0f;
    if (!y) force.y = 0.0f;
    if (!z) force.z = 0.0f;
    if (x || y || z) rigidBody->addForce(force * kPullPerMetre, tw::ForceMode::Acceleration);
}

}  // namespace tide
