#pragma once
// What onCollisionEnter / onCollisionExit receive: the other side of a contact, as seen from
// the component's own collider.
#include <span>

#include <glm/vec3.hpp>

namespace tw {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world, midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
    float separation = 0.0f; // negative while the two overlap, world units
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body it moves with, none when static
    GameObject* gameObject = nullptr;  // the other collider's object
    /// Velocity of the other side relative to this one at the first contact (other − this), m/s.
    glm::vec3 relativeVelocity{0.0f};
    /// Total impulse the contact put on this side in the step, N·s (zero on exit).
    glm::vec3 impulse{0.0f};
    /// Valid during the call only; empty on exit.
    std::span<const ContactPoint> contacts;
};

}  // namespace tw
