#pragma once
// Builds placement grids as scene objects: a ship's hold on its deck (cells, floor, walls along
// every open side of the cells, the volume the crane's pointer finds, and the visualizer) and a
// port's drop-off grid over its delivery area. Cells are as large as the game's containers.
#include <vector>

#include <glm/vec3.hpp>

#include "game/hold/HoldGridShape.h"

namespace tw {
class Engine;
class GameObject;
class Transform;
}  // namespace tw

namespace tide {

class Container;
class Port;
class Ship;
struct ShipModel;
class Voxel;

/// Makes a placement grid under `parent` whose lowest cells stand on the local point `floor`
/// (the middle of the box's underside), and returns its Voxel.
Voxel& buildHoldGrid(tw::Engine& engine, tw::Transform& parent, glm::vec3 floor, const HoldGridShape& shape,
                     const char* name);
/// What the hold of a ship model looks like (floor and walls, nothing solid), for a model that
/// does not sail.
tw::GameObject& buildShipHoldLook(tw::Engine& engine, tw::GameObject& hull, const ShipModel& model);
/// The ship's hold from its model (holdSize, holdCutouts), on the deck ahead of the bridge.
Voxel& buildShipHold(tw::Engine& engine, Ship& ship, tw::GameObject& hull);
/// Fills every cell of a grid with containers of up to two cells across and three along z,
/// standing loose in their cells; returns them.
std::vector<Container*> stowFullHold(tw::Engine& engine, Voxel& grid, tw::Transform* parent);
/// The drop-off grid over the port's delivery area; none when the port has no delivery area.
Voxel* buildDropOffGrid(tw::Engine& engine, Port& port);

}  // namespace tide
