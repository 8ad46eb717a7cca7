#pragma once
// The shape of a placement grid: its box of cells, the cells in use and their size; and the
// shape and place of a ship model's hold, which the shop reads as well as the builders.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace tide {

struct ShipModel;

/// What a grid is made of; the cells are the whole box unless `cells` lists fewer.
struct HoldGridShape {
    glm::ivec3 size{3, 1, 3};
    std::vector<glm::ivec3> cells;
    float cellSize = 2.5f;   // m per cell edge
    bool walls = true;       // walls along every open side of the cells
};

/// Cells of the box of `size` without those inside any of the inclusive boxes `cutouts`.
std::vector<glm::ivec3> cellsWithout(glm::ivec3 size, const std::vector<std::array<glm::ivec3, 2>>& cutouts);

/// The hold of a ship model: its shape (holdSize less holdCutouts) and where the middle of its
/// underside lies in the hull's frame (on the deck ahead of the bridge).
HoldGridShape shipHoldShape(const ShipModel& model);
glm::vec3 shipHoldFloor(const ShipModel& model, const HoldGridShape& shape);

}  // namespace tide
