#pragma once
// A convex mesh collider: the convex hull of the given vertices (local space, around center()).
// Concave meshes are not supported; their hull is used.
#include <vector>

#include "engine/physics/Collider.h"

namespace tw {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::vector<glm::vec3> vertices) : vertices_(std::move(vertices)) {}

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    /// The points whose hull is the shape, e.g. a render mesh's positions.
    void setVertices(std::vector<glm::vec3> vertices);

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    glm::vec3 closestPointLocal(glm::vec3 p, glm::vec3 scale) const override;
    ColliderBounds rotatedBounds(const glm::mat3& r, glm::vec3 scale) const override;
    /// The volume of the hull's bounding box: an upper bound, used to share a body's mass.
    float localVolume(glm::vec3 scale) const override;

private:
    std::vector<glm::vec3> vertices_;
};

}  // namespace tw
