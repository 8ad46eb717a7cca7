#pragma once
// The one pool of cell markers every grid's visualizer draws from: a fixed number of free-cell
// and blocked-cell markers, made once when the pool is set up and only switched on and off (and
// moved between grids) afterwards. Free markers are open green frames, blocked ones solid red
// blocks with a cross, so they read apart by shape as well as by colour.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "game/core/Singleton.h"

namespace tw {
class Mesh;
class Material;
}  // namespace tw

namespace tide {

/// The look of a marker: its mesh and material.
struct MarkerTemplate {
    std::shared_ptr<tw::Mesh> mesh;
    std::shared_ptr<tw::Material> material;
};

class VoxelVisualizerPool : public Singleton<VoxelVisualizerPool> {
public:
    uint32_t numPooledOccupiedCellVisualizers = 500;
    uint32_t numPooledFreeCellVisualizers = 500;
    std::vector<tw::Ref<tw::GameObject>> occupiedCellsVisualizerPool;
    std::vector<tw::Ref<tw::GameObject>> freeCellsVisualizerPool;
    /// Marker looks; made from the marker colours of "hold/Crane" when not set.
    MarkerTemplate occupiedCellTemplate;
    MarkerTemplate freeCellTemplate;

    void awake() override;
    void BuildPool();
    void ClearPool();
    /// Markers switched on (tests, diagnostics).
    int activeMarkers() const;
    /// How many markers of each kind, from the start of its pool, may be on: markers are lit
    /// only from the start, so switching all off needs to look at these only.
    size_t litOccupied = 0;
    size_t litFree = 0;

private:
    void makeTemplates();
    std::vector<tw::Ref<tw::GameObject>> makeMarkers(uint32_t count, const MarkerTemplate& look, const char* name);
};

/// The unit-cell marker meshes (centred on the cell, edge 1).
std::shared_ptr<tw::Mesh> buildFreeCellMarker(tw::Color color);
std::shared_ptr<tw::Mesh> buildBlockedCellMarker(tw::Color color);

}  // namespace tide
