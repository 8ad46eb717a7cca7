/*
 * Listens to one grid's fit test and lights pooled markers on the cells it reports. The grid
 * raises clear, then free, then blocked, so old markers go off before new ones are placed. The
 * pool and its lit counters are shared between visualizers, so clearing here also switches off
 * markers that another grid lit.
 */
#include "game/hold/VoxelVisualizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/hold/VoxelVisualizerPool.h"

namespace tide {
namespace {
using Cells = tw::Handler<const Voxel::CellList&>;
}

// `voxel` has to be assigned before enabling and stay the same until disabling, because onDisable
// unsubscribes from whichever grid it then refers to.
void VoxelVisualizer::onEnable() {
    if (!voxel) return;
    voxel->OnVisualizeOccupiedCellIndices.add(Cells::bind(this, &VoxelVisualizer::VisualizeOccupiedCellIndices));
    voxel->OnVisualizeFreeCellIndices.add(Cells::bind(this, &VoxelVisualizer::VisualizeFreeCellIndices));
    voxel->OnClearCellVisualization.add(tw::Handler<>::bind(this, &VoxelVisualizer::ResetVisualizers));
}

void VoxelVisualizer::onDisable() {
    if (!voxel) return;
    voxel->OnVisualizeOccupiedCellIndices.remove(Cells::bind(this, &VoxelVisualizer::VisualizeOccupiedCellIndices));
    voxel->OnVisualizeFreeCellIndices.remove(Cells::bind(this, &VoxelVisualizer::VisualizeFreeCellIndices));
    voxel->OnClearCellVisualization.remove(tw::Handler<>::bind(this, &VoxelVisualizer::ResetVisualizers));
}

void VoxelVisualizer::VisualizeOccupiedCellIndices(const Voxel::CellList& cellIndices) {
    if (auto* pool = VoxelVisualizerPool::instance())
        VisualizeCellIndices(cellIndices, pool->occupiedCellsVisualizerPool, pool->litOccupied);
}

void VoxelVisualizer::VisualizeFreeCellIndices(const Voxel::CellList& cellIndices) {
    if (auto* pool = VoxelVisualizerPool::instance())
        VisualizeCellIndices(cellIndices, pool->freeCellsVisualizerPool, pool->litFree);
}

void VoxelVisualizer::ResetVisualizers() {
    auto* pool = VoxelVisualizerPool::instance();
    if (!pool) return;
    auto switchOff = [](const std::vector<tw::Ref<tw::GameObject>>& markers, size_t& lit) {
        // Only the first `lit` markers can be on, which spares walking the whole pool. The min
        // guards against a counter larger than the pool.
        for (size_t i = 0; i < std::min(lit, markers.size()); ++i)
            if (tw::GameObject* marker = markers[i].get()) marker->setActive(false);
        lit = 0;
    };
    switchOff(pool->freeCellsVisualizerPool, pool->litFree);
    switchOff(pool->occupiedCellsVisualizerPool, pool->litOccupied);
}

void VoxelVisualizer::VisualizeCellIndices(const Voxel::CellList& cellIndices,
                                           const std::vector<tw::Ref<tw::GameObject>>& objectPool) {
    size_t lit = objectPool.size();  // unknown pool: every marker counts as possibly on
    VisualizeCellIndices(cellIndices, objectPool, lit);
}

void VoxelVisualizer::VisualizeCellIndices(const Voxel::CellList& cellIndices,
                                           const std::vector<tw::Ref<tw::GameObject>>& objectPool, size_t& lit) {
    if (!voxel) return;
    // Cells beyond the pool's size go unmarked: 600 cells with 500 markers show the first 500.
    const size_t n = std::min(cellIndices.size(), objectPool.size());
    for (size_t i = 0; i < n; ++i) {
        tw::GameObject* marker = objectPool[i].get();
        if (!marker) continue;
        const WorldTransform cell = voxel->f_CellIndexToWorldCoordinate(cellIndices[i]);
        // The parent changes first, keeping local values, so the unit scale then takes on the
        // grid's scale. The world pose follows because reparenting would have shifted it, and
        // activation comes last so that the marker appears already in place.
        marker->transform().setParent(&voxel->transform(), false);
        marker->transform().setLocalScale(glm::vec3(1.0f));
        marker->transform().setPositionAndRotation(cell.position, cell.rotation);
        marker->setActive(true);
    }
    // The counter never shrinks here, as this call switches nothing off: after 10 markers and then
    // 4, up to 10 may still be on.
    lit = std::max(lit, n);
}

}  // namespace tide
