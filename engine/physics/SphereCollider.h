#pragma once
// A sphere collider of `radius` around center(); the largest axis of the object's scale applies.
#include "engine/physics/Collider.h"

namespace tw {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    glm::vec3 closestPointLocal(glm::vec3 p, glm::vec3 scale) const override;
    ColliderBounds rotatedBounds(const glm::mat3& r, glm::vec3 scale) const override;
    float localVolume(glm::vec3 scale) const override;

private:
    float scaledRadius(glm::vec3 scale) const;

    float radius_ = 0.5f;
};

}  // namespace tw
