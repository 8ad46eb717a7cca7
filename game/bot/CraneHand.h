#pragma once
// Where the autopilot puts its finger to work the dock crane: the screen point of a container
// (a tap there has the crane fetch it), and screen points over the free columns of a placement
// grid, a ship's hold or a port's drop-off grid (a drag there hovers the carried container over
// the cell it would rest in). Points come through the game camera; none while out of view.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace tw {
class GameObject;
}

namespace tide {

class Container;
class Voxel;

namespace CraneHand {

std::optional<glm::vec2> containerPoint(const Container& container);
/// The placement grid on or under `root` (a ship, a delivery area); none when it has none.
Voxel* placementGridOf(const tw::GameObject& root);
/// Over each column of the grid whose lowest cell is free, the top cell's middle on screen,
/// columns nearest the grid's middle first; `out` is cleared first.
void freeColumnPoints(const Voxel& grid, std::vector<glm::vec2>& out);

}  // namespace CraneHand
}  // namespace tide
