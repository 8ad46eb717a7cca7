#pragma once
// A grid of unit cells laid over an object, in two roles. As a placement area (a ship's hold, a
// port's drop-off area) it answers where a carried container would come to rest under the
// player's finger and whether the container's cells are free there. As a shape it holds a
// container's own cells, relative to its centre cell (0, 0, 0); turning the container turns it.
//
// Occupancy is not book-kept: a cell is free when no solid collider on `raycastLayers` overlaps
// its box at that moment, so stowed containers and the hold's walls block cells by being there.
// Cell (x, y, z) has its centre at the local point (x, y, z) × f_cellSize of `parent`'s frame,
// so the parent's scale makes the cells as large as the game's containers.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "game/util/WorldTransform.h"

namespace tide {

class Voxel : public tw::Component {
public:
    using CellList = std::vector<glm::ivec3>;
    using d_OnVisualizeFreeCellIndices = tw::Handler<const CellList&>;
    using d_OnVisualizeOccupiedCellIndices = tw::Handler<const CellList&>;
    using d_OnClearVisualizerSearchResult = tw::Handler<>;
    using d_OnVoxelSearchSuccesfull = tw::Handler<>;

    static constexpr float f_cellSize = 1.0f;  // local units per cell edge, before the parent's scale
    static constexpr int i_cellsPerWorldUnit = 1;
    static constexpr float kProbeLength = 200.0f;  // cells, the downward probe's reach

    tw::Event<const CellList&> OnVisualizeFreeCellIndices;
    tw::Event<const CellList&> OnVisualizeOccupiedCellIndices;
    tw::Event<> OnClearCellVisualization;
    /// An object may stick out of the grid where the cells outside are free.
    bool b_allowPartlyOffVoxel = false;
    /// The grid accepts containers (a hold, a drop-off area); false for a container's shape.
    bool b_isVoxelPlacementArea = false;
    /// The cells that belong to the grid; the whole box when built, fewer for irregular grids.
    CellList cells;
    /// Raised by every grid whose fit test succeeds.
    static tw::Event<> OnVoxelSearchSuccesfull;
    /// Extent of the box in cells along x, y and z.
    glm::ivec3 i_voxelSize{3, 3, 3};
    /// The object whose frame turns cell indices into world positions; the grid's own by default.
    tw::Ref<tw::GameObject> parent;
    /// Layers that block cells and that the downward probe hits.
    tw::LayerMask raycastLayers = tw::kAllLayers;
    /// Whether `cells` was supplied; a grid created without a list builds the whole box.
    bool hasCellList = false;

    /// One entry of a search: a cell and the distance (cells) from the crossing to the surface below.
    struct CellHit {
        glm::ivec3 cell{0};
        float distance = 0.0f;
        glm::vec3 crossing{0.0f};  // world point where the ray met the plane
    };

    /// The n consecutive indices of an axis of size n, starting at -(n / 2).
    static std::vector<int> GetVoxelEnumerableRange(int size);
    static int rangeStart(int size) { return -(size / 2); }

    void awake() override;
    /// Fills `cells` with the whole box of `size`, x outermost, z innermost.
    void BuildVoxel(glm::ivec3 size);
    void Rebuild() { BuildVoxel(i_voxelSize); }
    /// Supplies an authored cell list (an irregular grid or shape); the box size stays as set.
    void SetCells(CellList authored);

    WorldTransform f_CellIndexToWorldCoordinate(glm::ivec3 cellIndex) const;
    /// The cell's place with the grid's rotation turned by `localRotation` (Euler degrees).
    WorldTransform f_CellIndexToWorldCoordinate(glm::ivec3 cellIndex, glm::vec3 localRotation) const;
    /// Whether `worldPosition` lies in a cell of the grid; `resultIndex` is that cell, else (0, 0, 0).
    bool f_WorldCoordinateToCellIndex(glm::vec3 worldPosition, glm::ivec3& resultIndex) const;
    /// Where an object whose centre stands `objectCellsToCenter` − 0.5 cells above its underside
    /// would rest under the ray; none when nothing fits.
    std::optional<glm::ivec3> GetCellPointedTo(const tw::Ray& ray, unsigned objectCellsToCenter);
    /// Every crossing of the ray with a mid-cell plane that has a surface below, best first;
    /// crossings inside something that blocks cells are left out (a probe starting inside a
    /// stowed container would look straight through it).
    CellList GetCellIntersections(const tw::Ray& ray, unsigned objectCellsToCenter);
    /// The same into the grid's own scratch list (no allocation once warmed up).
    const std::vector<CellHit>& findCellIntersections(const tw::Ray& ray, unsigned objectCellsToCenter);
    bool CheckPlaneIntersectionDoubleSided(glm::vec3 normal, glm::vec3 position, const tw::Ray& ray,
                                           CellHit& cellIndexAndDistance) const;
    /// No solid collider of `raycastLayers` overlaps the cell's box.
    bool f_IsCellEmpty(glm::ivec3 index) const;
    /// Whether every cell `startIndex` + offset fits; shows the free and blocked cells.
    bool f_CanPlaceVoxelAtIndex(glm::ivec3 startIndex, const CellList& otherCellIndices);
    bool containsCell(glm::ivec3 index) const;

    /// Turns the shape about its centre cell by Euler angles in degrees; each cell is rounded to
    /// the nearest index. The box size is not changed.
    void f_Rotate(glm::vec3 eulerRotation);
    /// Quarter turns about x, y and z.
    void f_Rotate(glm::ivec3 voxelRotation) { f_Rotate(glm::vec3(voxelRotation) * 90.0f); }
    int cellCount() const { return static_cast<int>(cells.size()); }
    /// Mid-cell planes the last search tested (diagnostics).
    int planesTestedInLastSearch() const { return planesTested_; }
    /// World units per cell edge along the parent's up axis.
    float cellEdge() const;

private:
    const tw::Transform& frame() const;
    bool isFullBox() const;

    std::vector<CellHit> hits_;
    CellList freeCells_, blockedCells_;
    int planesTested_ = 0;
};

}  // namespace tide
