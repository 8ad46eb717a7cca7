#pragma once
// An axis-aligned rectangle by its two corners. In a rectangle's own space and on a canvas y
// grows upwards; in window pixels (pointer positions, screen rectangles) y grows downwards and
// `min` is the top-left corner.
#include <glm/vec2.hpp>

namespace tw::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect fromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    /// Edges included, so two touching rectangles both hold a point on their shared edge.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace tw::ui
