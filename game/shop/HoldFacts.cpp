/*
 * Counts how many boxes pack into a hold's cells and picks the largest container from the order
 * templates. containersThatFit runs a greedy walk four times, for two row orders and two turn
 * priorities, and keeps the best count.
 */
#include "game/shop/HoldFacts.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "game/hold/HoldGridShape.h"
#include "game/port/OrderTemplates.h"

namespace tide {
namespace {

struct CellLess {
    bool operator()(const glm::ivec3& a, const glm::ivec3& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};
using CellSet = std::set<glm::ivec3, CellLess>;

bool fits(const CellSet& free, glm::ivec3 at, glm::ivec3 box) {
    for (int x = 0; x < box.x; ++x)
        for (int y = 0; y < box.y; ++y)
            for (int z = 0; z < box.z; ++z)
                if (!free.count(at + glm::ivec3(x, y, z))) return false;
    return true;
}

void take(CellSet& free, glm::ivec3 at, glm::ivec3 box) {
    for (int x = 0; x < box.x; ++x)
        for (int y = 0; y < box.y; ++y)
            for (int z = 0; z < box.z; ++z) free.erase(at + glm::ivec3(x, y, z));
}

/// Walks the cells in order and puts a box wherever one of the turns fits, the first turn first.
int greedy(CellSet free, const std::vector<glm::ivec3>& order, glm::ivec3 first, glm::ivec3 second) {
    int count = 0;
    for (const glm::ivec3& c : order)
        for (glm::ivec3 turn : {first, second})
            if (free.count(c) && fits(free, c, turn)) {
                // Taking the cells at once stops the second turn from using the same corner, as c
                // is no longer free.
                take(free, c, turn);
                ++count;
            }
    return count;
}

}  // namespace

int containersThatFit(const HoldGridShape& hold, glm::ivec3 box) {
    std::vector<glm::ivec3> cells = hold.cells.empty() ? cellsWithout(hold.size, {}) : hold.cells;
    if (cells.empty() || box.x < 1 || box.y < 1 || box.z < 1) return 0;
    // Each greedy run gets its own copy, so cells taken in one run are free again in the next.
    const CellSet free(cells.begin(), cells.end());
    const glm::ivec3 along = box, across(box.z, box.y, box.x);
    int best = 0;
    // Rows across the ship and rows along it, each turn tried first.
    for (int rowsAlong = 0; rowsAlong < 2; ++rowsAlong) {
        std::vector<glm::ivec3> order = cells;
        std::sort(order.begin(), order.end(), [rowsAlong](const glm::ivec3& a, const glm::ivec3& b) {
            return rowsAlong ? std::tie(a.y, a.x, a.z) < std::tie(b.y, b.x, b.z)
                             : std::tie(a.y, a.z, a.x) < std::tie(b.y, b.z, b.x);
        });
        // For a 3 by 1 by 3 hold and a 1 by 1 by 2 box, rows across with the along turn first
        // place three boxes over z 0 and 1, then one turned across at z 2, which makes 4.
        best = std::max({best, greedy(free, order, along, across), greedy(free, order, across, along)});
    }
    return best;
}

glm::ivec3 largestContainer(const OrderTemplates& orders) {
    glm::ivec3 largest(1);
    size_t most = 0;
    for (const OrderTemplate& order : orders.orders)
        for (const ContainerTemplate& c : order.containers) {
            const glm::ivec3 size(std::max(1, c.size[0]), std::max(1, c.size[1]), std::max(1, c.size[2]));
            const size_t cells = c.cells.empty() ? static_cast<size_t>(size.x * size.y * size.z) : c.cells.size();
            // Strictly more, so the first of equals wins. A shape of 3 cells in a 2 by 1 by 2 box
            // counts 3, not 4, though its whole box is returned.
            if (cells > most) {
                most = cells;
                largest = size;
            }
        }
    return largest;
}

}  // namespace tide
