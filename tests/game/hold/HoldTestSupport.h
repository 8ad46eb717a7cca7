#pragma once
// Small scenes for the hold and crane tests: a placement grid with a floor at the origin, solid
// blocks standing in cells, and real containers from an order template.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/HoldGrid.h"
#include "game/hold/HoldLayers.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/OrderTemplates.h"

namespace holdtest {

constexpr float kCell = 2.5f;  // m

/// A grid of `size` (cells of 2.5 m) whose underside lies on the world point `floor`.
inline tide::Voxel& grid(tw::Engine& engine, glm::ivec3 size, glm::vec3 floor = {0, 0, 0},
                         std::vector<glm::ivec3> cells = {}, bool walls = false) {
    tide::HoldGridShape shape;
    shape.size = size;
    shape.cells = std::move(cells);
    shape.walls = walls;
    shape.cellSize = kCell;
    tw::GameObject& root = engine.createObject("GridRoot");
    return tide::buildHoldGrid(engine, root.transform(), floor, shape, "Grid");
}

/// A solid block filling a cell of `voxel`, on a layer the grid sees.
inline tw::GameObject& block(tw::Engine& engine, const tide::Voxel& voxel, glm::ivec3 cell) {
    tw::GameObject& o = engine.createObject("Block");
    o.setLayer(tide::HoldLayers::HoldStructure);
    o.transform().setPosition(voxel.f_CellIndexToWorldCoordinate(cell).position);
    o.addComponent<tw::BoxCollider>(glm::vec3(kCell * 0.98f));
    if (auto* physics = tw::PhysicsSystem::of(engine)) physics->syncTransforms();
    return o;
}

/// A real container of `size` cells standing with its centre cell at `at`.
inline tide::Container& container(tw::Engine& engine, glm::ivec3 size, glm::vec3 at) {
    tide::OrderTemplate order;
    order.name = "Test";
    tide::ContainerTemplate t;
    t.size = {size.x, size.y, size.z};
    order.containers.push_back(t);
    tw::GameObject& place = engine.createObject("Place");
    place.transform().setPosition(at - glm::vec3(0, kCell * 0.5f, 0));
    tide::CargoSet& set = tide::instantiateOrder(engine, order, kCell, place.transform(), nullptr);
    return *set.cargoItems.front();
}

}  // namespace holdtest
