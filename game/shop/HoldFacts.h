#pragma once
// What the shop says about a ship's hold: its size in cells and how many of the game's largest
// container fit in it, standing upright, turned along or across the ship.
#include <vector>

#include <glm/vec3.hpp>

namespace tide {

struct HoldGridShape;
struct OrderTemplates;

/// How many boxes of `box` cells (x across, y up, z along) fit side by side in the hold's cells,
/// each turned along or across. A packing found by trying both turns first, row by row: a
/// number a player can always reach, and for the game's holds the most there is room for.
int containersThatFit(const HoldGridShape& hold, glm::ivec3 box);

/// The largest container the orders bring (most cells; its box when it is not a whole box).
glm::ivec3 largestContainer(const OrderTemplates& orders);

}  // namespace tide
