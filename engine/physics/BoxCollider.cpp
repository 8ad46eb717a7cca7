/*
 * Turns a box size and the object's scale into half extents, and derives the Bullet shape, the
 * nearest point, the rotated bounds and the volume from them.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/Convert.h"

namespace tw {

void BoxCollider::setSize(glm::vec3 size) {
    if (size.x < 0 || size.y < 0 || size.z < 0) {
        Log::error("A box collider's size cannot be negative; its absolute value is used", this);
        size = glm::abs(size);
    }
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(glm::vec3 scale) const {
    // Bullet keeps the margin inside the half extents, so the box keeps its exact size.
    glm::vec3 h = glm::max(halfExtents(scale), glm::vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(detail::toBt(h));
    // The margin is at most half the smallest half extent, so it fits inside thin boxes: 0.02
    // gives 0.01, while 0.5 gives 0.04.
    shape->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
    return shape;
}

glm::vec3 BoxCollider::closestPointLocal(glm::vec3 p, glm::vec3 scale) const {
    glm::vec3 h = halfExtents(scale);
    return glm::clamp(p, -h, h);
}

ColliderBounds BoxCollider::rotatedBounds(const glm::mat3& r, glm::vec3 scale) const {
    // Absolute rotation columns give each world axis the furthest reach of a corner, whatever the
    // signs.
    glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    return {glm::vec3(0.0f), a * halfExtents(scale)};
}

float BoxCollider::localVolume(glm::vec3 scale) const {
    glm::vec3 h = halfExtents(scale);
    return 8.0f * h.x * h.y * h.z;
}

}  // namespace tw
