#pragma once
// Triangle geometry: positions, normals, texture coordinates, tangents, vertex colours and the
// triangle list, with its local bounds. Setting positions refreshes the bounds; channels left
// empty read as defaults on the GPU (normal up, uv 0, tangent +x, colour white). Triangles wind
// clockwise when seen from their front, the side their normal points to.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/RenderResource.h"

namespace tw {

class Mesh : public RenderResource {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec4>& tangents() const { return tangents_; }  // w: handedness ±1
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    void setPositions(std::vector<glm::vec3> positions);
    /// Takes `positions` and hands back the ones it had, so a mesh reshaped every frame can
    /// trade the same two buffers without allocating.
    void swapPositions(std::vector<glm::vec3>& positions);
    void setNormals(std::vector<glm::vec3> normals);
    void setUvs(std::vector<glm::vec2> uvs);
    void setTangents(std::vector<glm::vec4> tangents);
    void setColors(std::vector<Color> colors);
    /// Three indices per triangle, each below the vertex count.
    void setIndices(std::vector<uint32_t> indices);
    void clear();

    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }

    const Bounds& bounds() const { return bounds_; }
    /// For meshes a shader displaces (the ocean): bounds that hold every displaced position.
    /// The next setPositions recalculates them.
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }
    void recalculateBounds();
    /// Smooth normals over shared vertices, each triangle weighted by its area.
    void recalculateNormals();
    /// Tangents along +u of the texture coordinates; needs normals and uvs.
    void recalculateTangents();

private:
    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> tangents_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace tw
