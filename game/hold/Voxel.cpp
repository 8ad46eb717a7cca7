/*
 * Turns a pointer ray into a resting cell and checks whether a set of cells is free there. A
 * search intersects the ray with the planes through the cell centres, probes downward from each
 * crossing, and ranks the crossings by how closely their height above the surface suits the
 * carried object. The chosen cell can then go to the fit test, which queries physics cell by cell
 * and reports the outcome through events. Searches and fit tests reuse member lists, so a returned
 * or raised reference holds only until the next one. Index bounds come from `i_voxelSize`, while
 * `cells` says which of those indices exist.
 */
#include "game/hold/Voxel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace tide {
namespace {

// Smallest |normal · direction| that still counts as a crossing; below it the division for the ray
// distance would blow up.
constexpr float kParallel = 1e-6f;
// The cell box the overlap test uses, a hair inside the cell so that a floor or a wall that
// only touches the cell's face never blocks it.
constexpr float kCellBoxHalf = 0.5f * 0.995f;

constexpr float kInsideProbe = 0.01f;  // cells, the half size of the box that asks "inside something?"

// Ties go to the even index under the default rounding mode: 0.5 gives 0, 1.5 gives 2.
int roundHalfToEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Half-open test matching rangeStart: size 3 accepts -1 to 1, size 4 accepts -2 to 1. A size of
// zero accepts nothing.
bool inAxis(int index, int size) {
    const int first = Voxel::rangeStart(size);
    return index >= first && index < first + size;
}

}  // namespace

// Shared by all grids and raised without arguments, so a handler cannot tell from it which grid
// succeeded.
tw::Event<> Voxel::OnVoxelSearchSuccesfull;

std::vector<int> Voxel::GetVoxelEnumerableRange(int size) {
    std::vector<int> range;
    if (size <= 0) return range;
    range.reserve(static_cast<size_t>(size));
    for (int i = 0, first = rangeStart(size); i < size; ++i) range.push_back(first + i);
    return range;
}

// A list supplied before this point is kept, even an empty one, because the flag is tested and not
// the list's size.
void Voxel::awake() {
    if (!parent) parent = &gameObject();
    if (!hasCellList) BuildVoxel(i_voxelSize);
}

void Voxel::BuildVoxel(glm::ivec3 size) {
    CellList box;
    // A negative product cast to size_t would become a huge reservation, hence the clamp to zero.
    box.reserve(static_cast<size_t>(std::max(size.x * size.y * size.z, 0)));
    for (int x : GetVoxelEnumerableRange(size.x))
        for (int y : GetVoxelEnumerableRange(size.y))
            for (int z : GetVoxelEnumerableRange(size.z)) box.emplace_back(x, y, z);
    // `i_voxelSize` is left alone, so building with another size does not move the bounds that the
    // searches use.
    cells = std::move(box);
    hasCellList = true;
}

void Voxel::SetCells(CellList authored) {
    cells = std::move(authored);
    hasCellList = true;
}

const tw::Transform& Voxel::frame() const { return parent ? parent->transform() : transform(); }

float Voxel::cellEdge() const { return frame().lossyScale().y * f_cellSize; }

// Only the count is compared. It lets a whole box be tested by bounds instead of by a linear
// search through `cells`.
bool Voxel::isFullBox() const {
    return static_cast<int>(cells.size()) == i_voxelSize.x * i_voxelSize.y * i_voxelSize.z;
}

bool Voxel::containsCell(glm::ivec3 index) const {
    return std::find(cells.begin(), cells.end(), index) != cells.end();
}

WorldTransform Voxel::f_CellIndexToWorldCoordinate(glm::ivec3 cellIndex) const {
    const tw::Transform& f = frame();
    return {f.transformPoint(glm::vec3(cellIndex) * f_cellSize), f.rotation()};
}

WorldTransform Voxel::f_CellIndexToWorldCoordinate(glm::ivec3 cellIndex, glm::vec3 localRotation) const {
    const tw::Transform& f = frame();
    // The extra turn is multiplied on the right, so it acts about the grid's own axes and not the
    // world's.
    return {f.transformPoint(glm::vec3(cellIndex) * f_cellSize), f.rotation() * tw::eulerToQuat(localRotation)};
}

// Cell centres lie on whole local coordinates, so rounding picks the cell: local x = 0.7 belongs
// to cell 1, whose span is 0.5 to 1.5.
bool Voxel::f_WorldCoordinateToCellIndex(glm::vec3 worldPosition, glm::ivec3& resultIndex) const {
    const glm::vec3 local = transform().inverseTransformPoint(worldPosition) / f_cellSize;
    const glm::ivec3 index(roundHalfToEven(local.x), roundHalfToEven(local.y), roundHalfToEven(local.z));
    if (!inAxis(index.x, i_voxelSize.x) || !inAxis(index.y, i_voxelSize.y) || !inAxis(index.z, i_voxelSize.z)) {
        resultIndex = glm::ivec3(0);
        return false;
    }
    resultIndex = index;
    return isFullBox() || containsCell(index);
}

bool Voxel::CheckPlaneIntersectionDoubleSided(glm::vec3 normal, glm::vec3 position, const tw::Ray& ray,
                                              CellHit& cellIndexAndDistance) const {
    const float facing = glm::dot(normal, ray.direction);
    if (std::abs(facing) < kParallel) return false;
    // The sign of `facing` cancels out, so both sides of the plane work: origin 10 above it,
    // looking straight down, gives -10 / -1 = 10. A negative result lies behind the ray's origin.
    const float along = glm::dot(position - ray.origin, normal) / facing;
    if (along < 0.0f) return false;
    const glm::vec3 crossing = ray.pointAt(along);
    glm::ivec3 cell;
    if (!f_WorldCoordinateToCellIndex(crossing, cell)) return false;
    const float edge = cellEdge();
    tw::RaycastHit hit;
    if (!tw::Physics::raycast(crossing, -frame().up(), hit, kProbeLength * edge, raycastLayers,
                              tw::QueryTriggerInteraction::Ignore))
        return false;
    // Dividing by the edge gives the height in cells, the unit in which the search compares it,
    // whatever the parent's scale.
    cellIndexAndDistance = {cell, hit.distance / edge, crossing};
    return true;
}

const std::vector<Voxel::CellHit>& Voxel::findCellIntersections(const tw::Ray& ray, unsigned objectCellsToCenter) {
    hits_.clear();
    planesTested_ = 0;
    const glm::ivec3 first(rangeStart(i_voxelSize.x), rangeStart(i_voxelSize.y), rangeStart(i_voxelSize.z));
    const glm::ivec3 last = first + i_voxelSize - 1;
    const int steps = std::max({i_voxelSize.x, i_voxelSize.y, i_voxelSize.z});
    const glm::quat rotation = frame().rotation();
    const glm::vec3 axes[3] = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
                               rotation * glm::vec3(0, 0, 1)};
    for (int k = 0; k < steps; ++k) {
        // Clamping keeps shorter axes inside the box while the longest runs on, and the skip below
        // stops their last plane being tested twice. Size (4, 2, 3) takes 4 steps and tests 4 + 2
        // + 3 = 9 planes.
        const glm::ivec3 current = glm::min(first + k, last);
        const glm::vec3 position = f_CellIndexToWorldCoordinate(current).position;
        for (int axis = 0; axis < 3; ++axis) {
            if (k >= i_voxelSize[axis]) continue;
            ++planesTested_;
            CellHit hit;
            if (CheckPlaneIntersectionDoubleSided(axes[axis], position, ray, hit)) hits_.push_back(hit);
        }
    }
    // Ideal height of the object's centre above the surface. For 1 it is 0.5, so a crossing 0.6
    // cells up (off by 0.1) beats one at 1.4 (off by 0.9).
    const float centre = static_cast<float>(objectCellsToCenter) - 0.5f;
    std::sort(hits_.begin(), hits_.end(), [centre](const CellHit& a, const CellHit& b) {
        return std::abs(a.distance - centre) < std::abs(b.distance - centre);
    });
    // Only the best entries are looked at: usually the first is clear.
    const glm::vec3 point(kInsideProbe * cellEdge());
    // Stops at the first clear crossing; entries behind it stay in the list unprobed.
    while (!hits_.empty() && tw::Physics::checkBox(hits_.front().crossing, point, rotation, raycastLayers,
                                                   tw::QueryTriggerInteraction::Ignore))
        hits_.erase(hits_.begin());
    return hits_;
}

// Copies the cells out, so the result outlives the next search. A cell can appear more than once
// when the ray crosses several of its mid-planes.
Voxel::CellList Voxel::GetCellIntersections(const tw::Ray& ray, unsigned objectCellsToCenter) {
    CellList out;
    for (const CellHit& h : findCellIntersections(ray, objectCellsToCenter)) out.push_back(h.cell);
    return out;
}

std::optional<glm::ivec3> Voxel::GetCellPointedTo(const tw::Ray& ray, unsigned objectCellsToCenter) {
    const auto& hits = findCellIntersections(ray, objectCellsToCenter);
    if (hits.empty()) return std::nullopt;
    return hits.front().cell;
}

bool Voxel::f_IsCellEmpty(glm::ivec3 index) const {
    const WorldTransform cell = f_CellIndexToWorldCoordinate(index);
    const glm::vec3 half = frame().lossyScale() * (kCellBoxHalf * f_cellSize);
    // A mirrored parent has a negative scale, and abs keeps the half extents positive.
    return !tw::Physics::checkBox(cell.position, glm::abs(half), cell.rotation, raycastLayers,
                                  tw::QueryTriggerInteraction::Ignore);
}

// There is no early exit at the first blocked cell, since each cell has to be sorted into one of
// the two lists for display. An empty offset list fits.
bool Voxel::f_CanPlaceVoxelAtIndex(glm::ivec3 startIndex, const CellList& otherCellIndices) {
    bool fits = true;
    freeCells_.clear();
    blockedCells_.clear();
    const bool fullBox = isFullBox();
    for (const glm::ivec3& offset : otherCellIndices) {
        const glm::ivec3 c = startIndex + offset;
        const bool inGrid = fullBox ? (inAxis(c.x, i_voxelSize.x) && inAxis(c.y, i_voxelSize.y) &&
                                       inAxis(c.z, i_voxelSize.z))
                                    : containsCell(c);
        // The grid test comes first, so a cell ruled out by the bounds costs no physics query.
        if ((inGrid || b_allowPartlyOffVoxel) && f_IsCellEmpty(c)) {
            freeCells_.push_back(c);
        } else {
            blockedCells_.push_back(c);
            fits = false;
        }
    }
    // Clearing must come before the two lists are raised, or it would switch off the markers just
    // shown.
    OnClearCellVisualization.raise();
    OnVisualizeFreeCellIndices.raise(freeCells_);
    OnVisualizeOccupiedCellIndices.raise(blockedCells_);
    if (fits) OnVoxelSearchSuccesfull.raise();
    return fits;
}

void Voxel::f_Rotate(glm::vec3 eulerRotation) {
    const glm::quat turn = tw::eulerToQuat(eulerRotation);  // the same order as a transform's
    CellList turned;
    turned.reserve(cells.size());
    for (const glm::ivec3& c : cells) {
        const glm::vec3 p = turn * glm::vec3(c);
        // Rotated components are inexact, and a plain cast would truncate 0.9999999 to 0; rounding
        // gives 1.
        turned.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                            static_cast<int>(std::lround(p.z)));
    }
    cells = std::move(turned);
}

}  // namespace tide
