/*
 * Grows, tests and transforms boxes one axis at a time, with faces counted as part of the box.
 */
#include "engine/render/Bounds.h"

#include <cmath>

#include <glm/common.hpp>

namespace tw {

// A default box is the origin point, not empty, so growing one keeps the origin inside.
void Bounds::encapsulate(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

bool Bounds::contains(glm::vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

bool Bounds::intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    // The centre moves with the full matrix; the half size becomes |M| · extents per axis.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 r(0.0f);
    // Absolute values stop negative matrix entries from shrinking the box: a quarter turn about z
    // takes extents (2, 1, 0) to (1, 2, 0).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[row] += std::abs(m[col][row]) * e[col];
    return {c - r, c + r};
}

}  // namespace tw
