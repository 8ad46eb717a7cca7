#pragma once
// A half line in world space, as picking from the screen produces.
#include <glm/vec3.hpp>

namespace tw {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace tw
