// What the shop says of a hold: how many of a container fit, turned along or across.
#include <gtest/gtest.h>

#include "game/content/HoldGrid.h"
#include "game/port/OrderTemplates.h"
#include "game/shop/HoldFacts.h"

using namespace tide;

namespace {

TEST(HoldFacts, CountsTheContainersThatFitTurnedEitherWay) {
    struct Case {
        glm::ivec3 hold, box;
        std::vector<std::array<glm::ivec3, 2>> cutouts;
        int fit;
    };
    const Case cases[] = {
        {{3, 2, 5}, {2, 1, 3}, {}, 4},    // turned across: two a layer
        {{3, 3, 11}, {2, 1, 3}, {}, 15},  // five a layer
        {{2, 1, 3}, {2, 1, 3}, {}, 1},
        {{3, 2, 5}, {1, 1, 1}, {}, 30},
        {{3, 1, 3}, {1, 1, 4}, {}, 0},    // too long either way
        {{3, 1, 6}, {1, 2, 1}, {}, 0},    // too tall
        {{3, 1, 5}, {2, 1, 3}, {{glm::ivec3(-1, 0, -2), glm::ivec3(1, 0, -1)}}, 1},  // the cutout leaves 3 x 3
    };
    for (const Case& c : cases) {
        HoldGridShape shape;
        shape.size = c.hold;
        if (!c.cutouts.empty()) shape.cells = cellsWithout(c.hold, c.cutouts);
        EXPECT_EQ(containersThatFit(shape, c.box), c.fit) << c.hold.x << "x" << c.hold.y << "x" << c.hold.z;
    }
}

TEST(HoldFacts, TheLargestContainerIsTheOneWithTheMostCells) {
    OrderTemplates orders;
    orders.orders.resize(2);
    orders.orders[0].containers.resize(2);
    orders.orders[0].containers[0].size = {1, 1, 3};
    orders.orders[0].containers[1].size = {3, 1, 2};  // four cells of its box
    orders.orders[0].containers[1].cells = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    orders.orders[1].containers.resize(1);
    orders.orders[1].containers[0].size = {2, 1, 2};
    EXPECT_EQ(largestContainer(orders), glm::ivec3(3, 1, 2));
    orders.orders[1].containers[0].size = {2, 1, 3};
    EXPECT_EQ(largestContainer(orders), glm::ivec3(2, 1, 3));
}

}  // namespace
