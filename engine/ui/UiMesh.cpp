/*
 * Gathers shapes into shared vertex and index arrays, with batches marking index runs that have
 * the same texture and clip. use() selects the state and must come before any triangle, which is
 * counted into the last batch. Batches keep the order of drawing, so returning to an earlier
 * texture opens a new one.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/ui/UiTree.h"

namespace tw::ui {

void UiMesh::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiMesh::use(const Texture* texture, const UiNode& node) { use(texture, node.clipped, node.clip); }

void UiMesh::use(const Texture* texture, bool clipped, const Rect& clip) {
    if (!batches_.empty()) {
        UiBatch& last = batches_.back();
        // The clip rectangle is compared only when clipping is on, so unclipped shapes merge
        // whatever it holds.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip)) return;
        if (last.indexCount == 0) {  // nothing drawn with the old state: reuse the batch
            last.texture = texture;
            last.clipped = clipped;
            last.clip = clip;
            return;
        }
    }
    batches_.push_back({texture, uint32_t(indices_.size()), 0, clipped, clip});
}

uint32_t UiMesh::vertex(glm::vec2 position, glm::vec2 uv, Color color) {
    vertices_.push_back({position, uv, pack(color)});
    return uint32_t(vertices_.size() - 1);
}

void UiMesh::triangle(uint32_t a, uint32_t b, uint32_t c) {
    assert(!batches_.empty() && "call use() before adding shapes");
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batches_.back().indexCount += 3;
}

// Corners must run around the outline, as the two triangles share the diagonal from corner 0 to 2.
void UiMesh::quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], Color color) {
    const uint32_t i = vertex(corners[0], uvs[0], color);
    for (int k = 1; k < 4; ++k) vertex(corners[k], uvs[k], color);
    triangle(i, i + 1, i + 2);
    triangle(i, i + 2, i + 3);
}

uint32_t UiMesh::pack(Color c) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        // Component 0 lands in the lowest byte; 0.5 becomes 127.5 and rounds to 128.
        const auto byte = uint32_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        out |= byte << (8 * k);
    }
    return out;
}

Color UiMesh::unpack(uint32_t rgba) {
    Color c;
    for (int k = 0; k < 4; ++k) c[k] = float((rgba >> (8 * k)) & 0xffu) / 255.0f;
    return c;
}

}  // namespace tw::ui
