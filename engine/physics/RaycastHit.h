#pragma once
// What a ray cast or a box sweep met.
#include <glm/vec3.hpp>

namespace tw {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};   // world point where the ray (or the swept box) touches the collider
    glm::vec3 normal{0.0f};  // the collider's surface normal there, unit length
    float distance = 0.0f;   // along the cast direction from its origin, world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, none when static
};

}  // namespace tw
