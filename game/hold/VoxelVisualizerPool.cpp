/*
 * Builds the two marker meshes and fills a pool of each kind with markers that start switched off.
 * On waking, the templates are settled before the pools, because that step may also set how many
 * markers BuildPool makes. Building always clears first, so the pools and their lit counts start
 * afresh together.
 */
#include "game/hold/VoxelVisualizerPool.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/resources/Resources.h"
#include "game/hold/CraneSettings.h"
#include "game/util/ColorText.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

constexpr float kBar = 0.09f;  // cell edges, the thickness of a marker's bars

}  // namespace

std::shared_ptr<tw::Mesh> buildFreeCellMarker(tw::Color c) {
    // An open frame along the cell's twelve edges with a thin plate on its floor.
    const float e = 0.5f - kBar * 0.5f;
    tw::ModelBuilder b;
    // The four sign pairs of u and v, times one bar along each axis, give the twelve edges. With e
    // at 0.455 and half a bar at 0.045, the outer faces lie at 0.5, flush with the cell.
    for (float u : {-e, e})
        for (float v : {-e, e}) {
            b.box({kBar, 1.0f, kBar}, c, tw::placement({u, 0, v}));
            b.box({1.0f, kBar, kBar}, c, tw::placement({0, u, v}));
            b.box({kBar, kBar, 1.0f}, c, tw::placement({u, v, 0}));
        }
    b.box({0.7f, 0.02f, 0.7f}, c, tw::placement({0, -0.49f, 0}));
    return b.build("FreeCellMarker");
}

std::shared_ptr<tw::Mesh> buildBlockedCellMarker(tw::Color c) {
    // A solid block a little larger than the cell, so it shows over whatever takes the cell,
    // with a white cross on its top and on every side.
    const tw::Color cross = tw::hexColor(0xffffff);
    // The cross plates are 0.02 thick and centred at 0.53, so they span 0.52 to 0.54 and rest
    // exactly on the block's surface at 0.52.
    const float size = 1.04f, face = size * 0.5f + 0.01f, len = size * 1.2f, bar = kBar * 1.3f;
    tw::ModelBuilder b;
    b.box(glm::vec3(size), c);
    // Two bars at opposite angles make each cross; the underside gets none.
    for (float angle : {45.0f, -45.0f}) {
        b.box({len, 0.02f, bar}, cross, tw::placement({0, face, 0}, {0, angle, 0}));
        for (float side : {face, -face}) {
            b.box({len, bar, 0.02f}, cross, tw::placement({0, 0, side}, {0, 0, angle}));
            b.box({0.02f, bar, len}, cross, tw::placement({side, 0, 0}, {angle, 0, 0}));
        }
    }
    return b.build("BlockedCellMarker");
}

void VoxelVisualizerPool::awake() {
    makeTemplates();
    BuildPool();
}

void VoxelVisualizerPool::makeTemplates() {
    // Only when both looks are supplied are the settings left unread and the pool sizes kept as
    // set. If just one is supplied, both are replaced.
    if (freeCellTemplate.mesh && occupiedCellTemplate.mesh) return;
    const CraneSettings& settings = AssetRecords::get().record<CraneSettings>();
    const tw::Color free = colorOr(settings.markers.free, tw::hexColor(0x35d07f), "hold/Crane markers.free");
    const tw::Color blocked = colorOr(settings.markers.blocked, tw::hexColor(0xe8352b), "hold/Crane markers.blocked");
    numPooledFreeCellVisualizers = settings.markers.freeCount;
    numPooledOccupiedCellVisualizers = settings.markers.blockedCount;
    freeCellTemplate = {buildFreeCellMarker(free), tw::Material::unlit()};
    occupiedCellTemplate = {buildBlockedCellMarker(blocked), tw::Material::lit()};
}

std::vector<tw::Ref<tw::GameObject>> VoxelVisualizerPool::makeMarkers(uint32_t count, const MarkerTemplate& look,
                                                                      const char* name) {
    std::vector<tw::Ref<tw::GameObject>> pool;
    pool.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        tw::GameObject& marker = engine().createObject(name, &transform());
        marker.addComponent<tw::MeshRenderer>(look.mesh, look.material);
        // Off from the start, to agree with lit counts of zero.
        marker.setActive(false);
        pool.emplace_back(&marker);
    }
    return pool;
}

void VoxelVisualizerPool::BuildPool() {
    // Without this, a second call would drop the references to the earlier markers and leave the
    // objects behind.
    ClearPool();
    occupiedCellsVisualizerPool = makeMarkers(numPooledOccupiedCellVisualizers, occupiedCellTemplate, "BlockedCell");
    freeCellsVisualizerPool = makeMarkers(numPooledFreeCellVisualizers, freeCellTemplate, "FreeCell");
}

void VoxelVisualizerPool::ClearPool() {
    // The counts run from the start of each pool, so they mean nothing once the pools are emptied.
    litOccupied = litFree = 0;
    for (auto& marker : occupiedCellsVisualizerPool)
        if (marker) engine().destroy(*marker);
    occupiedCellsVisualizerPool.clear();
    for (auto& marker : freeCellsVisualizerPool)
        if (marker) engine().destroy(*marker);
    freeCellsVisualizerPool.clear();
}

// Asks each marker itself, since litOccupied and litFree only bound how many may be on.
int VoxelVisualizerPool::activeMarkers() const {
    int n = 0;
    for (const auto* pool : {&occupiedCellsVisualizerPool, &freeCellsVisualizerPool})
        for (const auto& marker : *pool)
            if (marker && marker->activeSelf()) ++n;
    return n;
}

}  // namespace tide
