/*
 * Translates crane targets into screen points, reading the container's position and the grid's
 * cells afresh on each call and keeping no state.
 */
#include "game/bot/CraneHand.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "game/hold/Voxel.h"
#include "game/input/WorldLocator.h"
#include "game/port/Container.h"

namespace tide::CraneHand {

std::optional<glm::vec2> containerPoint(const Container& container) {
    return screenPointOf(container.transform().position());
}

Voxel* placementGridOf(const tw::GameObject& root) {
    for (Voxel* grid : root.getComponentsInChildren<Voxel>(true))  // a drop-off grid shows only while used
        if (grid->b_isVoxelPlacementArea) return grid;
    return nullptr;
}

// A column whose lowest cell is taken is skipped even if higher cells are free. An empty grid
// gives no points.
void freeColumnPoints(const Voxel& grid, std::vector<glm::vec2>& out) {
    out.clear();
    int low = INT_MAX, high = INT_MIN;
    for (const glm::ivec3& c : grid.cells) {
        low = std::min(low, c.y);
        high = std::max(high, c.y);
    }
    std::vector<glm::ivec3> columns;
    for (const glm::ivec3& c : grid.cells)
        if (c.y == low && grid.f_IsCellEmpty(c)) columns.push_back(c);
    // Distance is counted from cell index (0, 0), and ties keep the grid's own order.
    std::stable_sort(columns.begin(), columns.end(), [](glm::ivec3 a, glm::ivec3 b) {
        return a.x * a.x + a.z * a.z < b.x * b.x + b.z * b.z;
    });
    // Columns out of view are dropped, so `out` can be shorter than the list of free columns.
    for (const glm::ivec3& c : columns)
        if (auto at = screenPointOf(grid.f_CellIndexToWorldCoordinate({c.x, high, c.z}).position)) out.push_back(*at);
}

}  // namespace tide::CraneHand
