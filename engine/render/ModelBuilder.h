#pragma once
// The low-poly modelling kit: boxes, grids, cylinders and wedges placed, coloured and merged
// into one mesh. The game's hulls, cranes, quays, containers and buildings are built from data
// with it. Parts are centred on their origin before placement; faces of boxes, cylinders and
// wedges have vertices of their own so the facets read under the sun, while a grid shares its
// vertices (row-major, x fastest), as a surface that is displaced later needs.
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace tw {

/// A placement for a part: translation, Euler degrees (applied z, then x, then y) and scale.
glm::mat4 placement(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

class ModelBuilder {
public:
    /// A box of `size` (world units) around the origin.
    ModelBuilder& box(glm::vec3 size, Color color, const glm::mat4& place = glm::mat4(1.0f));
    /// A flat grid in the xz-plane facing up, `size` along x and z, `cells` quads per side,
    /// uv (0, 0) at the -x -z corner and (1, 1) at the +x +z corner.
    ModelBuilder& grid(glm::vec2 size, glm::ivec2 cells, Color color, const glm::mat4& place = glm::mat4(1.0f));
    /// An upright cylinder (axis y) with caps; `segments` >= 3 sides.
    ModelBuilder& cylinder(float radius, float height, int segments, Color color,
                           const glm::mat4& place = glm::mat4(1.0f));
    /// A ramp in the box of `size`: full height at the back (-z), down to nothing at the front
    /// (+z) — a bow, a roof half, a quay slope.
    ModelBuilder& wedge(glm::vec3 size, Color color, const glm::mat4& place = glm::mat4(1.0f));
    /// Another mesh, its vertex colours multiplied by `tint`.
    ModelBuilder& add(const Mesh& part, Color tint = Color(1.0f), const glm::mat4& place = glm::mat4(1.0f));

    size_t vertexCount() const { return mesh_.positions.size(); }
    /// The merged mesh with tangents and bounds computed. The builder keeps its parts.
    std::shared_ptr<Mesh> build(std::string name) const;

private:
    struct Data {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;
        std::vector<Color> colors;
        std::vector<uint32_t> indices;
    };
    /// A flat quad a-b-c-d, clockwise from the front.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color, const glm::mat4& place);
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color, const glm::mat4& place);
    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, Color color, const glm::mat4& place);

    Data mesh_;
};

}  // namespace tw
