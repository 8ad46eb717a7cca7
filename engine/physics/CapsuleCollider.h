#pragma once
// A capsule collider: a cylinder with half-sphere ends, `height` long in total (ends included)
// along one local axis, of `radius` around it.
#include "engine/physics/Collider.h"

namespace tw {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis axis = Axis::Y) : radius_(radius), height_(height), axis_(axis) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return axis_; }
    void setDirection(Axis axis);

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    glm::vec3 closestPointLocal(glm::vec3 p, glm::vec3 scale) const override;
    ColliderBounds rotatedBounds(const glm::mat3& r, glm::vec3 scale) const override;
    float localVolume(glm::vec3 scale) const override;

private:
    /// Scaled radius and half length of the inner segment (the height less the two ends).
    void scaled(glm::vec3 scale, float& radius, float& halfSegment) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::Y;
};

}  // namespace tw
