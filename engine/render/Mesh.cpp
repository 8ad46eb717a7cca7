/*
 * Stores a mesh's vertex streams and triangle indices and derives bounds, normals and tangents
 * from them. Setting positions refreshes the bounds at once, but normals and tangents change only
 * when set or recalculated. The order matters: positions come before indices, which are checked
 * against them, and tangents come last because they read normals and uvs. Changes to the stored
 * data end in touch().
 */
#include "engine/render/Mesh.h"

#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace tw {

void Mesh::setPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    recalculateBounds();
    touch();
}

// Trades buffers instead of copying: the caller gets the previous positions back and can refill
// that storage for the next update.
void Mesh::swapPositions(std::vector<glm::vec3>& positions) {
    positions_.swap(positions);
    recalculateBounds();
    touch();
}

void Mesh::setNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    touch();
}

void Mesh::setUvs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    touch();
}

void Mesh::setTangents(std::vector<glm::vec4> tangents) {
    tangents_ = std::move(tangents);
    touch();
}

void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    touch();
}

void Mesh::setIndices(std::vector<uint32_t> indices) {
    // Trims to whole triangles before the range check, so 8 indices become 6 and the last two are
    // not checked.
    if (indices.size() % 3 != 0) {
        Log::error("Mesh '" + name_ + "': index count is not a multiple of 3; extra indices dropped");
        indices.resize(indices.size() / 3 * 3);
    }
    for (const uint32_t i : indices) {
        // One bad index empties the whole list, since the recalculate methods index the vertex
        // arrays without checking.
        if (i >= positions_.size()) {
            Log::error("Mesh '" + name_ + "': index beyond the vertex count; triangles cleared");
            indices.clear();
            break;
        }
    }
    indices_ = std::move(indices);
    touch();
}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    tangents_.clear();
    colors_.clear();
    indices_.clear();
    bounds_ = {};
    touch();
}

void Mesh::recalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex, not a default box, which would pull the origin into the bounds
    // of a mesh far from it.
    bounds_ = {positions_[0], positions_[0]};
    for (const glm::vec3& p : positions_) bounds_.encapsulate(p);
}

void Mesh::recalculateNormals() {
    // In place: a mesh reshaped every frame keeps its normals' buffer.
    std::vector<glm::vec3>& normals = normals_;
    // The sums below need to start from zero, with one slot per vertex.
    normals.assign(positions_.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Clockwise from the front: (b - a) x (c - a) points to the front; its length is twice
        // the area, which is the weight.
        const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        // Vertices that no triangle uses, or whose face normals cancel out, have zero length and
        // get +y instead of a division by zero.
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    touch();
}

void Mesh::recalculateTangents() {
    const size_t count = positions_.size();
    if (normals_.size() != count || uvs_.size() != count) {
        Log::warning("Mesh '" + name_ + "': tangents need normals and uvs on every vertex; set to +x");
        tangents_.assign(count, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        touch();
        return;
    }
    std::vector<glm::vec3> tan(count, glm::vec3(0.0f)), bitan(count, glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const uint32_t i[3] = {indices_[t], indices_[t + 1], indices_[t + 2]};
        const glm::vec3 e1 = positions_[i[1]] - positions_[i[0]];
        const glm::vec3 e2 = positions_[i[2]] - positions_[i[0]];
        const glm::vec2 d1 = uvs_[i[1]] - uvs_[i[0]];
        const glm::vec2 d2 = uvs_[i[2]] - uvs_[i[0]];
        // Solves each triangle for the position change per unit of u (sdir) and v (tdir). With e1
        // = (1,0,0), d1 = (2,0) and d2 = (0,2), det is 4 and sdir is (0.5,0,0).
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) continue;  // degenerate mapping: no direction to follow
        const float r = 1.0f / det;
        const glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        const glm::vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t v : i) {
            tan[v] += sdir;
            bitan[v] += tdir;
        }
    }
    std::vector<glm::vec4> out(count);
    for (size_t v = 0; v < count; ++v) {
        const glm::vec3 n = normals_[v];
        glm::vec3 t = tan[v] - n * glm::dot(n, tan[v]);  // Gram-Schmidt against the normal
        const float len = glm::length(t);
        // The fallback crosses with x unless the normal leans close to that axis, where the
        // product would shrink towards zero; then it uses y.
        if (len < 1e-12f) {
            // No uv gradient here: any unit vector perpendicular to the normal will do.
            t = std::abs(n.x) < 0.9f ? glm::normalize(glm::cross(n, glm::vec3(1, 0, 0)))
                                     : glm::normalize(glm::cross(n, glm::vec3(0, 1, 0)));
        } else {
            t /= len;
        }
        // Records handedness, so the bitangent is cross(n, t) * w. For n = (0,0,-1) and t = +x the
        // cross product is -y; if v grows along +y, w is -1.
        const float w = glm::dot(glm::cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        out[v] = glm::vec4(t, w);
    }
    tangents_ = std::move(out);
    touch();
}

}  // namespace tw
