#pragma once
// Shows one grid's search result with markers from the shared pool: every free cell with a free
// marker, every blocked cell with a blocked one, all off again when the grid clears its search.
// Markers fill the pool from its start, so a search on another grid takes them away from here.
#include <vector>

#include "engine/core/Component.h"
#include "game/hold/Voxel.h"

namespace tide {

class VoxelVisualizer : public tw::Component {
public:
    tw::Ref<Voxel> voxel;

    void onEnable() override;
    void onDisable() override;
    void VisualizeOccupiedCellIndices(const Voxel::CellList& cellIndices);
    void VisualizeFreeCellIndices(const Voxel::CellList& cellIndices);
    void ResetVisualizers();
    void VisualizeCellIndices(const Voxel::CellList& cellIndices, const std::vector<tw::Ref<tw::GameObject>>& objectPool);
    /// The same, keeping `lit` at least the number of markers switched on.
    void VisualizeCellIndices(const Voxel::CellList& cellIndices, const std::vector<tw::Ref<tw::GameObject>>& objectPool,
                              size_t& lit);
};

}  // namespace tide
