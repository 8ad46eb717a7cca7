/*
 * Declares a Collider whose four overrides work from one stored size through halfExtents().
 */
#pragma once
// A box collider: `size` along the object's local axes, centred on center().
#include "engine/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size) : size_(size) {}

    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    glm::vec3 closestPointLocal(glm::vec3 p, glm::vec3 scale) const override;
    ColliderBounds rotatedBounds(const glm::mat3& r, glm::vec3 scale) const override;
    float localVolume(glm::vec3 scale) const override;

private:
    // The absolute value keeps half extents non-negative under a mirrored scale or a negative
    // constructor size: size 2 at scale -3 gives 3.
    glm::vec3 halfExtents(glm::vec3 scale) const { return glm::abs(size_ * scale) * 0.5f; }

    glm::vec3 size_{1.0f};
};

}  // namespace tw
