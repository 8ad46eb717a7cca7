#pragma once
// The six planes of a camera's view volume and the box test that decides whether a renderer can
// be seen. The same test runs with and without a display, so visibility never depends on a GPU.
#include <array>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace tw {

/// Points p with dot(normal, p) + distance >= 0 lie on the inner side.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length, pointing into the view volume
    float distance = 0.0f;

    float signedDistance(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
};

enum class FrustumPlane { Left = 0, Right, Bottom, Top, Near, Far };

struct Frustum {
    std::array<Plane, 6> planes;  // indexed by FrustumPlane

    /// The planes of the volume a world-to-clip matrix maps into the clip cube (depth -1..1).
    static Frustum fromMatrix(const glm::mat4& worldToClip);
    const Plane& plane(FrustumPlane p) const { return planes[static_cast<size_t>(p)]; }
    bool intersects(const Bounds& box) const { return testPlanesBox(planes, box); }

    /// False only when the box lies wholly outside one plane. Boxes near a corner of the volume
    /// may answer true while outside it; that costs a draw, never a missing object.
    static bool testPlanesBox(std::span<const Plane> planes, const Bounds& box);
};

}  // namespace tw
