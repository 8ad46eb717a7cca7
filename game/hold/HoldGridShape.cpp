/*
 * Turns a ship model's hold data into a placement grid: the box size, the cells left once the
 * cutouts are taken away, and the point in the hull's frame where the grid's underside sits. The
 * floor depends on the length of the shape, so the shape is worked out first.
 */
#include "game/hold/HoldGridShape.h"

#include <algorithm>

#include "game/hold/Voxel.h"
#include "game/ship/ShipModel.h"

namespace tide {
namespace {

constexpr float kHatchLift = 0.5f;  // m, the hold's floor over the deck (on the hatch covers)

// The corners may come in either order on each axis, and both belong to the box.
bool inBox(glm::ivec3 c, const std::array<glm::ivec3, 2>& box) {
    const glm::ivec3 lo = glm::min(box[0], box[1]), hi = glm::max(box[0], box[1]);
    return glm::all(glm::greaterThanEqual(c, lo)) && glm::all(glm::lessThanEqual(c, hi));
}

}  // namespace

std::vector<glm::ivec3> cellsWithout(glm::ivec3 size, const std::vector<std::array<glm::ivec3, 2>>& cutouts) {
    std::vector<glm::ivec3> cells;
    for (int x : Voxel::GetVoxelEnumerableRange(size.x))
        for (int y : Voxel::GetVoxelEnumerableRange(size.y))
            for (int z : Voxel::GetVoxelEnumerableRange(size.z)) {
                const glm::ivec3 c(x, y, z);
                // Indices are centred, so cutouts must be too: a size of 4 runs from -2 to 1, not
                // 0 to 3.
                if (std::none_of(cutouts.begin(), cutouts.end(), [c](const auto& box) { return inBox(c, box); }))
                    cells.push_back(c);
            }
    return cells;
}

HoldGridShape shipHoldShape(const ShipModel& m) {
    HoldGridShape shape;
    shape.size = glm::max(glm::ivec3(m.holdSize[0], m.holdSize[1], m.holdSize[2]), glm::ivec3(1));
    std::vector<std::array<glm::ivec3, 2>> cutouts;
    for (const HoldCutout& c : m.holdCutouts)
        cutouts.push_back({glm::ivec3(c.from[0], c.from[1], c.from[2]), glm::ivec3(c.to[0], c.to[1], c.to[2])});
    if (!cutouts.empty()) shape.cells = cellsWithout(shape.size, cutouts);
    return shape;
}

glm::vec3 shipHoldFloor(const ShipModel& m, const HoldGridShape& shape) {
    // On the deck ahead of the bridge, its aft wall clear of the bridge.
    const float deck = m.depth * 0.6f + kHatchLift;
    const float aftEnd = -m.length * 0.5f + m.bridgeAft + m.beam * 0.25f + 1.5f;
    // Half the grid's length ahead of its aft end: 4 cells of 2.5 m put the middle 5 m forward.
    return {0.0f, deck, aftEnd + float(shape.size.z) * shape.cellSize * 0.5f};
}

}  // namespace tide
