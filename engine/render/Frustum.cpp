#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace tw {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix combined as in the clip-space inequalities -w <= x, y, z <= w.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(glm::vec3(raw[i]));
        f.planes[i].normal = glm::vec3(raw[i]) / len;
        f.planes[i].distance = raw[i].w / len;
    }
    return f;
}

bool Frustum::testPlanesBox(std::span<const Plane> planes, const Bounds& box) {
    for (const Plane& p : planes) {
        // The corner furthest along the plane normal; if even it is outside, the box is.
        const glm::vec3 far(p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
                            p.normal.z >= 0 ? box.max.z : box.min.z);
        if (p.signedDistance(far) < 0.0f) return false;
    }
    return true;
}

}  // namespace tw
