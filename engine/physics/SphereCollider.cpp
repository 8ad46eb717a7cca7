/*
 * Supplies the sphere's Bullet shape, closest point, bounds and volume, all worked out from one
 * scaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

namespace tw {

void SphereCollider::setRadius(float radius) {
    if (radius < 0) {
        Log::error("A sphere collider's radius cannot be negative; its absolute value is used", this);
        radius = -radius;
    }
    radius_ = radius;
    shapeChanged();
}

float SphereCollider::scaledRadius(glm::vec3 scale) const {
    glm::vec3 s = glm::abs(scale);
    // Absolute values let mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return radius_ * std::max(s.x, std::max(s.y, s.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(glm::vec3 scale) const {
    // The floor keeps the Bullet shape from shrinking to nothing at zero radius or scale.
    return std::make_unique<btSphereShape>(std::max(scaledRadius(scale), 1e-4f));
}

glm::vec3 SphereCollider::closestPointLocal(glm::vec3 p, glm::vec3 scale) const {
    float r = scaledRadius(scale);
    float d = glm::length(p);
    // Points inside come back unchanged, the centre included, so d is never zero in the division.
    return d <= r ? p : p * (r / d);
}

ColliderBounds SphereCollider::rotatedBounds(const glm::mat3&, glm::vec3 scale) const {
    return {glm::vec3(0.0f), glm::vec3(scaledRadius(scale))};
}

float SphereCollider::localVolume(glm::vec3 scale) const {
    float r = scaledRadius(scale);
    return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

}  // namespace tw
