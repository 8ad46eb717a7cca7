/*
 * Hands a vertex cloud to Bullet as a convex hull for contacts and nearest points, and takes
 * bounds and volume straight from the vertices.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/detail/Convert.h"

namespace tw {
namespace {
// Bullet rounds a hull outwards by its margin; a small one keeps the shape close to the mesh.
constexpr float kHullMargin = 0.005f;
}

void MeshCollider::setVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(glm::vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the bounding box update, so recalcLocalAabb() below does it once for the
    // whole cloud.
    for (glm::vec3 v : vertices_) hull->addPoint(detail::toBt(v * scale), false);
    // An empty list still gives Bullet one point, so the hull is never without vertices.
    if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

glm::vec3 MeshCollider::closestPointLocal(glm::vec3 p, glm::vec3 scale) const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    auto shape = createShape(scale);
    btGjkEpaSolver2::sResults result;
    btScalar distance = btGjkEpaSolver2::SignedDistance(detail::toBt(p), 0, static_cast<btConvexShape*>(shape.get()),
                                                        btTransform::getIdentity(), result);
    // A distance of zero or less means p touches or lies within the hull; p also comes back
    // unchanged when the solver finds no separated result.
    if (distance <= 0 || result.status != btGjkEpaSolver2::sResults::Separated) return p;
    return detail::toGlm(result.witnesses[0]);
}

ColliderBounds MeshCollider::rotatedBounds(const glm::mat3& r, glm::vec3 scale) const {
    if (vertices_.empty()) return {};
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (glm::vec3 v : vertices_) {
        // Turning each vertex can give a tighter box than turning the local box would.
        glm::vec3 w = r * (v * scale);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

float MeshCollider::localVolume(glm::vec3 scale) const {
    if (vertices_.empty()) return 0.0f;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (glm::vec3 v : vertices_) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    glm::vec3 size = hi - lo;
    return size.x * size.y * size.z;
}

}  // namespace tw
