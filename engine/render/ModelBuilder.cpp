/*
 * Assembles one mesh from simple shapes and existing meshes. Shapes made of flat faces go through
 * quad() and triangle(), while grid() and add() write their own indices; all of them add vertices
 * through vertex(), which applies the placement at once. Each call appends to the same arrays, so
 * indices count from the vertices already there. build() copies the result into a Mesh and leaves
 * the builder unchanged.
 */
#include "engine/render/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"

namespace tw {

// Applied to a point, the order is scale, turn about z, then x, then y, and last the move. With
// angles (90, 90, 0), +y first turns to +z about x and then to +x about y; the other order would
// end at +z.
glm::mat4 placement(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), scale);
}

// Returns the new vertex's index. The inverse transpose keeps normals perpendicular under uneven
// scale: with scale (2, 1, 1), a normal along (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
// The placement must be invertible, so no scale axis may be 0.
uint32_t ModelBuilder::vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, Color color, const glm::mat4& place) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(place));
    mesh_.positions.push_back(glm::vec3(place * glm::vec4(p, 1.0f)));
    mesh_.normals.push_back(glm::normalize(normalMatrix * n));
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

// Corners run clockwise as seen from the front, and a, b and c must not lie on one line, or the
// normal has no direction. The four vertices belong to this face alone, so neighbouring faces keep
// hard edges.
void ModelBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color, const glm::mat4& place) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // A mirroring placement turns the winding around; swap to keep the front outside.
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    const uint32_t i0 = vertex(a, n, {0, 0}, color, place);
    const uint32_t i1 = vertex(b, n, {0, 1}, color, place);
    const uint32_t i2 = vertex(c, n, {1, 1}, color, place);
    const uint32_t i3 = vertex(d, n, {1, 0}, color, place);
    // Swapping the last two corners of each triangle reverses its winding; the normals need no
    // such step, as vertex() already mirrors them.
    if (mirrored)
        mesh_.indices.insert(mesh_.indices.end(), {i0, i2, i1, i0, i3, i2});
    else
        mesh_.indices.insert(mesh_.indices.end(), {i0, i1, i2, i0, i2, i3});
}

void ModelBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color, const glm::mat4& place) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Scale (-1, 1, 1) has determinant -1 and counts as mirrored; (-1, -1, 1) has +1, is only a
    // half turn, and keeps the order.
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    const uint32_t i0 = vertex(a, n, {0, 0}, color, place);
    const uint32_t i1 = vertex(b, n, {0, 1}, color, place);
    const uint32_t i2 = vertex(c, n, {1, 0}, color, place);
    if (mirrored)
        mesh_.indices.insert(mesh_.indices.end(), {i0, i2, i1});
    else
        mesh_.indices.insert(mesh_.indices.end(), {i0, i1, i2});
}

// Centred on the origin before placement. Six separate faces give 24 vertices and 36 indices.
ModelBuilder& ModelBuilder::box(glm::vec3 size, Color color, const glm::mat4& place) {
    const glm::vec3 h = size * 0.5f;
    // Corners: x from -h (l) to +h (r), y bottom (b) / top (t), z near (n, -z) / far (f, +z).
    const glm::vec3 lbn(-h.x, -h.y, -h.z), rbn(h.x, -h.y, -h.z), ltn(-h.x, h.y, -h.z), rtn(h.x, h.y, -h.z);
    const glm::vec3 lbf(-h.x, -h.y, h.z), rbf(h.x, -h.y, h.z), ltf(-h.x, h.y, h.z), rtf(h.x, h.y, h.z);
    quad(lbn, ltn, rtn, rbn, color, place);  // -z
    quad(rbf, rtf, ltf, lbf, color, place);  // +z
    quad(lbf, ltf, ltn, lbn, color, place);  // -x
    quad(rbn, rtn, rtf, rbf, color, place);  // +x
    quad(ltn, ltf, rtf, rtn, color, place);  // +y
    quad(lbf, lbn, rbn, rbf, color, place);  // -y
    return *this;
}

// Lies in the plane y = 0, centred, with uv running from 0 to 1 over the whole grid. Cells share
// their corner vertices, unlike the faces made by quad().
ModelBuilder& ModelBuilder::grid(glm::vec2 size, glm::ivec2 cells, Color color, const glm::mat4& place) {
    if (cells.x < 1 || cells.y < 1) {
        Log::warning("ModelBuilder: a grid needs at least one cell per side; using 1");
        cells = glm::max(cells, glm::ivec2(1));
    }
    const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    const uint32_t columns = static_cast<uint32_t>(cells.x) + 1;
    for (int row = 0; row <= cells.y; ++row) {
        for (int col = 0; col <= cells.x; ++col) {
            const glm::vec2 uv(float(col) / float(cells.x), float(row) / float(cells.y));
            const glm::vec3 p((uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y);
            vertex(p, {0, 1, 0}, uv, color, place);
        }
    }
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    for (uint32_t row = 0; row < uint32_t(cells.y); ++row) {
        for (uint32_t col = 0; col < uint32_t(cells.x); ++col) {
            // With 2 x 1 cells there are 3 columns. In an empty builder the second cell has a = 1,
            // b = 4, c = 5 and d = 2, giving triangles 1, 4, 5 and 1, 5, 2.
            const uint32_t a = first + row * columns + col;  // -x -z corner of the cell
            const uint32_t b = a + columns;                   // +z
            const uint32_t c = b + 1, d = a + 1;
            // Seen from above (+y), a -> b -> c runs clockwise.
            if (mirrored)
                mesh_.indices.insert(mesh_.indices.end(), {a, c, b, a, d, c});
            else
                mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
        }
    }
    return *this;
}

// The axis is y, centred on the origin. Each segment adds one flat side and a slice of both caps,
// 10 vertices in all, so the sides look faceted rather than smoothly round.
ModelBuilder& ModelBuilder::cylinder(float radius, float height, int segments, Color color, const glm::mat4& place) {
    if (segments < 3) {
        Log::warning("ModelBuilder: a cylinder needs at least 3 sides; using 3");
        segments = 3;
    }
    const float h = height * 0.5f;
    // Angles start at +x and turn towards +z. With 4 segments the corners lie on the x and z axes,
    // not the flat sides.
    auto rim = [&](int i, float y) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        return glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = rim(i, -h), b1 = rim(i + 1, -h), t0 = rim(i, h), t1 = rim(i + 1, h);
        quad(b0, t0, t1, b1, color, place);
        // The caps list their rim points in opposite order so that the top faces +y and the bottom
        // -y.
        triangle({0, h, 0}, t1, t0, color, place);
        triangle({0, -h, 0}, b0, b1, color, place);
    }
    return *this;
}

// A box cut along the diagonal from its top -z edge to its bottom +z edge, centred like the full
// box. Three quads and two triangles give 18 vertices.
ModelBuilder& ModelBuilder::wedge(glm::vec3 size, Color color, const glm::mat4& place) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 lbn(-h.x, -h.y, -h.z), rbn(h.x, -h.y, -h.z), ltn(-h.x, h.y, -h.z), rtn(h.x, h.y, -h.z);
    const glm::vec3 lbf(-h.x, -h.y, h.z), rbf(h.x, -h.y, h.z);
    quad(lbn, ltn, rtn, rbn, color, place);  // the high back wall (-z)
    quad(ltn, lbf, rbf, rtn, color, place);  // the slope, facing up and forward
    quad(lbf, lbn, rbn, rbf, color, place);  // bottom
    triangle(lbn, lbf, ltn, color, place);   // -x side
    triangle(rbn, rtn, rbf, color, place);   // +x side
    return *this;
}

// Copies the part through vertex(), multiplying its colours by the tint. Vertices beyond the end
// of a shorter channel get normal +y, uv 0 or white. The part's tangents are not copied, because
// build() works them out anew.
ModelBuilder& ModelBuilder::add(const Mesh& part, Color tint, const glm::mat4& place) {
    const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    const auto& p = part.positions();
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec3 n = i < part.normals().size() ? part.normals()[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < part.uvs().size() ? part.uvs()[i] : glm::vec2(0.0f);
        const Color c = i < part.colors().size() ? part.colors()[i] : Color(1.0f);
        vertex(p[i], n, uv, c * tint, place);
    }
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    const auto& idx = part.indices();
    // Part indices count from 0, so they shift by the vertices already present: after a box of 24,
    // index 2 becomes 26.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (mirrored)
            mesh_.indices.insert(mesh_.indices.end(), {first + idx[t], first + idx[t + 2], first + idx[t + 1]});
        else
            mesh_.indices.insert(mesh_.indices.end(), {first + idx[t], first + idx[t + 1], first + idx[t + 2]});
    }
    return *this;
}

// The order matters: setIndices() would clear the triangles if the positions were not yet set, and
// tangents are worked out from all the other channels but colour. As the arrays are copied, more
// shapes can be added afterwards and built again.
std::shared_ptr<Mesh> ModelBuilder::build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->setPositions(mesh_.positions);
    mesh->setNormals(mesh_.normals);
    mesh->setUvs(mesh_.uvs);
    mesh->setColors(mesh_.colors);
    mesh->setIndices(mesh_.indices);
    mesh->recalculateTangents();
    return mesh;
}

}  // namespace tw
