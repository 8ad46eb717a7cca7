#pragma once
// A grid of unit cells laid over an object. Here as a shape: a container's own cells, relative
// to its centre cell (0, 0, 0); turning the container turns the shape. The placement search of
// the hold and the drop-off areas builds on the same cells.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace tide {

class Voxel : public tw::Component {
public:
    static constexpr float f_cellSize = 1.0f;  // world units per cell edge, before the parent's scale
    static constexpr int i_cellsPerWorldUnit = 1;

    /// The grid accepts containers (a hold, a drop-off area); false for a container's shape.
    bool b_isVoxelPlacementArea = false;
    /// An object may stick out of the grid where the cells outside are free.
    bool b_allowPartlyOffVoxel = false;
    /// Extent of the box in cells along x, y and z.
    glm::ivec3 i_voxelSize{3, 3, 3};
    /// The cells that belong to the grid; the whole box when built, fewer for irregular shapes.
    std::vector<glm::ivec3> cells;
    /// Whether `cells` was supplied; a grid created without a list builds the whole box.
    bool hasCellList = false;

    /// The n consecutive indices of an axis of size n, starting at -(n / 2).
    static std::vector<int> GetVoxelEnumerableRange(int size);

    void awake() override;
    /// Fills `cells` with the whole box of `size`, x outermost, z innermost.
    void BuildVoxel(glm::ivec3 size);
    void Rebuild() { BuildVoxel(i_voxelSize); }
    /// Supplies an authored cell list (an irregular shape); the box size stays as set.
    void SetCells(std::vector<glm::ivec3> authored);

    /// Turns the shape about its centre cell by Euler angles in degrees; each cell is rounded to
    /// the nearest index. The box size is not changed.
    void f_Rotate(glm::vec3 eulerRotation);
    /// Quarter turns about x, y and z.
    void f_Rotate(glm::ivec3 voxelRotation) { f_Rotate(glm::vec3(voxelRotation) * 90.0f); }
    int cellCount() const { return static_cast<int>(cells.size()); }
};

}  // namespace tide
