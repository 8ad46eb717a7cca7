#pragma once
// The interface's triangles for one frame, in drawing order: vertices in canvas pixels (origin
// bottom-left, y up) with texture coordinates and a colour, grouped in batches that share a
// texture and a clip rectangle. Built without a GPU, so tests can read what would be drawn; the
// interface renderer uploads it as is. Buffers keep their capacity between frames.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/UiRect.h"

namespace tw {
class Texture;
}

namespace tw::ui {

struct UiNode;

struct UiVertex {
    glm::vec2 position{0.0f};  // canvas pixels
    glm::vec2 uv{0.0f};
    uint32_t color = 0xffffffffu;  // RGBA8, red in the lowest byte
};

struct UiBatch {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // canvas pixels
};

class UiMesh {
public:
    void clear();

    /// The texture and clip of the shapes that follow; a change starts a new batch.
    void use(const Texture* texture, const UiNode& node);
    void use(const Texture* texture, bool clipped, const Rect& clip);
    /// Adds a vertex to the current batch; returns its index for triangles.
    uint32_t vertex(glm::vec2 position, glm::vec2 uv, Color color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    /// Corners counter-clockwise from the bottom-left, with their texture coordinates.
    void quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], Color color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

    static uint32_t pack(Color c);
    static Color unpack(uint32_t rgba);

private:
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace tw::ui
