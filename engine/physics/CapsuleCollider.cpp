/*
 * Reduces a capsule to a scaled radius and the half length of its inner segment, then builds the
 * Bullet shape and answers nearest point, bounds and volume from these two numbers.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

namespace tw {

void CapsuleCollider::setRadius(float radius) {
    if (radius < 0) {
        Log::error("A capsule collider's radius cannot be negative; its absolute value is used", this);
        radius = -radius;
    }
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height < 0) {
        Log::error("A capsule collider's height cannot be negative; its absolute value is used", this);
        height = -height;
    }
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    axis_ = axis;
    shapeChanged();
}

void CapsuleCollider::scaled(glm::vec3 scale, float& radius, float& halfSegment) const {
    glm::vec3 s = glm::abs(scale);
    int a = static_cast<int>(axis_);
    // The wider of the two cross axes sets the radius, so the cross-section stays a circle under
    // uneven scale.
    float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    radius = radius_ * across;
    // The ends come off the scaled height: radius 0.5 and height 2 at scale 1 leave a half segment
    // of 0.5. A height shorter than the two ends gives 0, which makes the shape a sphere.
    halfSegment = std::max(0.0f, height_ * s[a] * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(glm::vec3 scale) const {
    float r, h;
    scaled(scale, r, h);
    r = std::max(r, 1e-4f);
    switch (axis_) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(r, 2 * h);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, 2 * h);
        case Axis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, 2 * h);
}

glm::vec3 CapsuleCollider::closestPointLocal(glm::vec3 p, glm::vec3 scale) const {
    float r, h;
    scaled(scale, r, h);
    int a = static_cast<int>(axis_);
    glm::vec3 onSegment(0.0f);
    onSegment[a] = std::clamp(p[a], -h, h);
    glm::vec3 d = p - onSegment;
    float len = glm::length(d);
    // Outside, the offset from the segment is cut to length r. With r at least 0, a point on the
    // segment returns early, so len is not zero in the division.
    return len <= r ? p : onSegment + d * (r / len);
}

ColliderBounds CapsuleCollider::rotatedBounds(const glm::mat3& r, glm::vec3 scale) const {
    float radius, h;
    scaled(scale, radius, h);
    return {glm::vec3(0.0f), glm::abs(r[static_cast<int>(axis_)]) * h + glm::vec3(radius)};
}

float CapsuleCollider::localVolume(glm::vec3 scale) const {
    float r, h;
    scaled(scale, r, h);
    constexpr float kPi = 3.14159265f;
    return kPi * r * r * (2 * h) + 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace tw
