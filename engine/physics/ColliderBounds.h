#pragma once
// The axis-aligned box around a collider in world space (Collider::bounds).
#include <glm/vec3.hpp>

namespace tw {

struct ColliderBounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each world axis

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool contains(glm::vec3 p) const {
        glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

}  // namespace tw
