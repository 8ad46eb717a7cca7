/*
 * Checks how a Voxel grid turns positions and rays into cell indices and how it decides whether a
 * shape of cells fits. The grid cases build one with holdtest::grid, fill cells with
 * holdtest::block where needed, and query it directly without stepping a frame. Fit checks are
 * watched through the returned bool and through the events raised on the way.
 */
#include <vector>

#include "game/hold/Voxel.h"
#include "support/GameFixture.h"
#include "HoldTestSupport.h"

using namespace tide;

namespace {

class VoxelTest : public twtest::GameFixture {
protected:
    tw::Ray down(glm::vec3 over) const { return {over + glm::vec3(0, 40, 0), {0, -1, 0}}; }
};

// Integer halving sets the start: size 4 starts at -(4 / 2) = -2 and ends at 1, so an even size
// has one more cell on the negative side.
TEST(VoxelRangeTest, RangesStartAtMinusHalfTheSize) {
    const struct {
        int size;
        std::vector<int> range;
    } cases[] = {{1, {0}}, {3, {-1, 0, 1}}, {4, {-2, -1, 0, 1}}, {5, {-2, -1, 0, 1, 2}}, {0, {}}};
    for (const auto& c : cases) EXPECT_EQ(Voxel::GetVoxelEnumerableRange(c.size), c.range) << c.size;
}

TEST_F(VoxelTest, ASearchTestsEveryMidCellPlaneOnce) {
    Voxel& v = holdtest::grid(*engine, {3, 1, 5});
    v.GetCellIntersections({{1, 30, -20}, glm::normalize(glm::vec3(0, -1, 1))}, 1);
    // The counts add up instead of multiplying: 9 planes for 15 cells. The ray has no x component,
    // yet the three x planes are counted too.
    EXPECT_EQ(v.planesTestedInLastSearch(), 3 + 1 + 5);
}

TEST_F(VoxelTest, WorldToCellRoundsHalvesToEven) {
    Voxel& v = holdtest::grid(*engine, {5, 1, 1});
    const glm::vec3 origin = v.transform().position();
    // Ties go to the even neighbour, so 0.5 gives 0 where std::round would give 1. The grid is 5
    // wide and covers -2 to 2, which keeps both extremes inside.
    const struct {
        float localX;
        int cell;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {0.51f, 1}};
    for (const auto& c : cases) {
        glm::ivec3 index(9);
        EXPECT_TRUE(v.f_WorldCoordinateToCellIndex(origin + glm::vec3(c.localX * holdtest::kCell, 0, 0), index));
        EXPECT_EQ(index, glm::ivec3(c.cell, 0, 0)) << c.localX;
    }
    glm::ivec3 index(9);
    EXPECT_FALSE(v.f_WorldCoordinateToCellIndex(origin + glm::vec3(3 * holdtest::kCell, 0, 0), index));
    // Outside the bounds the index is reset to zero, which is also a valid cell, so a caller must
    // look at the bool first.
    EXPECT_EQ(index, glm::ivec3(0));
}

TEST_F(VoxelTest, ACellMissingFromAnIrregularGridIsNotInIt) {
    Voxel& v = holdtest::grid(*engine, {3, 1, 1}, {0, 0, 0}, {{-1, 0, 0}, {0, 0, 0}});
    glm::ivec3 index;
    EXPECT_TRUE(v.f_WorldCoordinateToCellIndex(v.f_CellIndexToWorldCoordinate({-1, 0, 0}).position, index));
    // x = 1 lies within the 3-wide bounds but is not in the list of cells. The call fails yet
    // still writes the computed index.
    EXPECT_FALSE(v.f_WorldCoordinateToCellIndex(v.f_CellIndexToWorldCoordinate({1, 0, 0}).position, index));
    EXPECT_EQ(index, glm::ivec3(1, 0, 0));
    EXPECT_FALSE(v.f_CanPlaceVoxelAtIndex({0, 0, 0}, {{1, 0, 0}}));
}

TEST_F(VoxelTest, StickingOutFitsOnlyWhenAllowedAndTheSpaceOutsideIsFree) {
    const struct {
        bool allowPartlyOff;
        bool blockOutside;
        bool fits;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        // Grids of earlier cases stay in the scene, so each case gets its own place, at z = 0, 40
        // and 80.
        Voxel& v = holdtest::grid(*engine, {3, 1, 3}, {0, 0, float(&c - cases) * 40.0f});
        v.b_allowPartlyOffVoxel = c.allowPartlyOff;
        // The shape covers x = 1 and x = 2, and a grid 3 wide ends at x = 1, so the blocker sits
        // on the cell that sticks out.
        if (c.blockOutside) holdtest::block(*engine, v, {2, 0, 0});
        EXPECT_EQ(v.f_CanPlaceVoxelAtIndex({1, 0, 0}, {{0, 0, 0}, {1, 0, 0}}), c.fits)
            << c.allowPartlyOff << c.blockOutside;
    }
}

TEST_F(VoxelTest, AFailedFitShowsEveryCellButRaisesNoSuccess) {
    Voxel& v = holdtest::grid(*engine, {3, 1, 3});
    holdtest::block(*engine, v, {0, 0, 0});
    holdtest::block(*engine, v, {1, 0, 1});
    std::vector<std::string> order;
    Voxel::CellList freeCells, blockedCells;
    int successes = 0;
    v.OnClearCellVisualization.add(tw::Handler<>::keyed(nullptr, 1, [&] { order.push_back("clear"); }));
    v.OnVisualizeFreeCellIndices.add(tw::Handler<const Voxel::CellList&>::keyed(nullptr, 2, [&](const Voxel::CellList& c) {
        order.push_back("free");
        freeCells = c;
    }));
    v.OnVisualizeOccupiedCellIndices.add(
        tw::Handler<const Voxel::CellList&>::keyed(nullptr, 3, [&](const Voxel::CellList& c) {
            order.push_back("occupied");
            blockedCells = c;
        }));
    const auto success = tw::Handler<>::keyed(nullptr, 4, [&] { ++successes; });
    // This event is static and the handler writes to a local, so it must be removed before the
    // test returns.
    Voxel::OnVoxelSearchSuccesfull.add(success);
    const Voxel::CellList shape = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {-1, 0, 0}};
    EXPECT_FALSE(v.f_CanPlaceVoxelAtIndex({0, 0, 0}, shape));
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "free", "occupied"}));
    EXPECT_EQ(freeCells, (Voxel::CellList{{1, 0, 0}, {-1, 0, 0}}));
    EXPECT_EQ(blockedCells, (Voxel::CellList{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(v.f_CanPlaceVoxelAtIndex({-1, 0, -1}, {{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(successes, 1);
    Voxel::OnVoxelSearchSuccesfull.remove(success);
}

TEST_F(VoxelTest, TheProbeFindsTheCellAnObjectWouldRestIn) {
    Voxel& v = holdtest::grid(*engine, {3, 3, 3});
    const glm::vec3 column = v.f_CellIndexToWorldCoordinate({1, 0, 0}).position;
    EXPECT_EQ(v.GetCellPointedTo(down(column), 1), glm::ivec3(1, -1, 0));
    holdtest::block(*engine, v, {1, -1, 0});
    EXPECT_EQ(v.GetCellPointedTo(down(column), 1), glm::ivec3(1, 0, 0));
    // y runs from -1 to 1. Above the blocked bottom cell a two-high object fills y = 0 and y = 1,
    // and the upper one is reported.
    EXPECT_EQ(v.GetCellPointedTo(down(column), 2), glm::ivec3(1, 1, 0)) << "a two-high object's centre one cell higher";
    EXPECT_FALSE(v.GetCellPointedTo({column + glm::vec3(0, 40, 0), {0, 1, 0}}, 1)) << "a ray away from the grid";
}

TEST_F(VoxelTest, FourQuarterTurnsGiveBackTheCellsInOrder) {
    Voxel& shape = engine->createObject("Shape").addComponent<Voxel>();
    shape.SetCells({{0, 0, -1}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    const Voxel::CellList start = shape.cells;
    shape.f_Rotate(glm::ivec3(0, 1, 0));
    // One quarter turn about y maps (x, z) to (z, -x): (0, -1) becomes (-1, 0). The ivec3 argument
    // counts quarter turns, the vec3 one below gives degrees.
    EXPECT_EQ(shape.cells, (Voxel::CellList{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, -1}}));
    for (int i = 0; i < 3; ++i) shape.f_Rotate(glm::vec3(0, 90, 0));
    EXPECT_EQ(shape.cells, start);
}

}  // namespace
