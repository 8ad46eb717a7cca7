/*
 * Checks the pool of marker objects that show the free and the occupied cells of a fit check.
 * f_CanPlaceVoxelAtIndex on a grid places markers beneath that grid, and the tests count the
 * active ones by parent. The pool is shared, so a search first takes back whatever an earlier one
 * showed.
 */
#include "game/hold/VoxelVisualizer.h"
#include "game/hold/VoxelVisualizerPool.h"
#include "HoldTestSupport.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class VoxelVisualizerTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        pool = VoxelVisualizerPool::instance();
    }
    // Skips empty slots and inactive markers, so a marker that is switched off but still parented
    // to the grid does not count.
    int markersUnder(const Voxel& grid) const {
        int n = 0;
        for (const auto* list : {&pool->freeCellsVisualizerPool, &pool->occupiedCellsVisualizerPool})
            for (const auto& m : *list)
                if (m && m->activeSelf() && m->transform().parent() == &grid.transform()) ++n;
        return n;
    }
    VoxelVisualizerPool* pool = nullptr;
};

TEST_F(VoxelVisualizerTest, ThePoolHoldsFiveHundredOfEachKindAndNeverGrows) {
    ASSERT_EQ(pool->freeCellsVisualizerPool.size(), 500u);
    ASSERT_EQ(pool->occupiedCellsVisualizerPool.size(), 500u);
    Voxel& grid = holdtest::grid(*engine, {31, 1, 31});
    Voxel::CellList shape;
    for (int x = -15; x <= 15; ++x)
        for (int z = -10; z <= 10; ++z) shape.emplace_back(x, 0, z);  // 651 free cells
    // The shape is 31 x 21 cells, so 151 of them get no marker; the fit still succeeds.
    EXPECT_TRUE(grid.f_CanPlaceVoxelAtIndex({0, 0, 0}, shape));
    EXPECT_EQ(markersUnder(grid), 500);
    EXPECT_EQ(pool->freeCellsVisualizerPool.size(), 500u);
    const size_t objects = engine->objects().size();
    grid.f_CanPlaceVoxelAtIndex({0, 0, 0}, shape);
    engine->step(0.02);
    EXPECT_EQ(engine->objects().size(), objects);
    grid.OnClearCellVisualization.raise();
    EXPECT_EQ(pool->activeMarkers(), 0);
}

TEST_F(VoxelVisualizerTest, TwoGridsShareThePoolSoASearchTakesTheMarkersAway) {
    Voxel& a = holdtest::grid(*engine, {3, 1, 3});
    Voxel& b = holdtest::grid(*engine, {3, 1, 3}, {30, 0, 0});
    holdtest::block(*engine, a, {1, 0, 0});
    a.f_CanPlaceVoxelAtIndex({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(markersUnder(a), 2);
    b.f_CanPlaceVoxelAtIndex({0, 0, 0}, {{0, 0, 0}});
    EXPECT_EQ(markersUnder(b), 1);
    EXPECT_EQ(markersUnder(a), 0);
    const glm::vec3 cell = b.f_CellIndexToWorldCoordinate({0, 0, 0}).position;
    // The first free marker goes to the first free cell, compared in world space because this grid
    // stands at x = 30.
    EXPECT_NEAR(glm::distance(pool->freeCellsVisualizerPool[0]->transform().position(), cell), 0.0f, 1e-4f);
}

}  // namespace
