#pragma once
// What the physics system keeps about one Bullet collision object (the object's user pointer):
// the colliders it stands for, the body it moves with and the motion settings the stepping
// applies. Internal to the physics module.
#include <cstdint>
#include <vector>

class btCollisionObject;

namespace tw {
class Collider;
class Rigidbody;
}  // namespace tw

namespace tw::detail {

struct Proxy {
    btCollisionObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body it moves with; none for a static collider
    bool trigger = false;
    bool dynamic = false;            // a body the simulation moves (not kinematic)
    bool detectCollisions = true;
    const Rigidbody* ignoredBody = nullptr;  // solid contact with this body is left out
    uint32_t layers = 0;             // one bit per layer among its colliders' objects
    bool slick = false;              // its friction, when lower, wins over the other's at a contact
    /// The colliders by compound child index; one entry when the shape is that collider's own.
    std::vector<Collider*> colliders;
    float drag = 0.0f;                 // 1/s, linear
    float angularDrag = 0.05f;         // 1/s
    float maxAngularVelocity = 7.0f;   // rad/s

    Collider* colliderAt(int childIndex) const {
        if (colliders.size() == 1) return colliders[0];
        if (childIndex < 0 || static_cast<size_t>(childIndex) >= colliders.size()) return nullptr;
        return colliders[static_cast<size_t>(childIndex)];
    }
};

}  // namespace tw::detail
