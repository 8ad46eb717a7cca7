#pragma once
// An axis-aligned box in some space (a mesh's local space or the world), given by its corners.
// Used for view-volume tests, so transforming one keeps it conservative: the box of a
// transformed box holds everything the original held.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace tw {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds fromCenterSize(glm::vec3 center, glm::vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    void encapsulate(glm::vec3 p);
    void encapsulate(const Bounds& other);
    bool contains(glm::vec3 p) const;
    bool intersects(const Bounds& other) const;
    /// The smallest axis-aligned box around this box after `m` (rotation, scale, translation).
    Bounds transformed(const glm::mat4& m) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace tw
