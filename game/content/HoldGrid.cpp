#include "game/content/HoldGrid.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "game/hold/HoldLayers.h"
#include "game/hold/Voxel.h"
#include "game/hold/VoxelVisualizer.h"
#include "game/hold/VoxelVisualizerPool.h"
#include "game/port/Port.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/OrderTemplates.h"
#include "game/ship/Ship.h"

namespace tide {
namespace {

constexpr float kWallThickness = 0.12f;  // cells
constexpr float kFloorThickness = 0.1f;  // cells
constexpr float kDropOffLayers = 2.0f;   // cells a drop-off grid stacks

constexpr float kHoldFriction = 1.0f;   // rubbed steel: stowed containers keep their place under way

const tw::Color kWallColor = tw::hexColor(0x59636b);
const tw::Color kFloorColor = tw::hexColor(0x3f474d);

/// One wall face run along an axis: its layer, its side's fixed coordinate and the run's cells.
struct FaceKey {
    int direction;  // 0 +x, 1 -x, 2 +z, 3 -z
    int y;
    int fixed;
    bool operator<(const FaceKey& o) const { return std::tie(direction, y, fixed) < std::tie(o.direction, o.y, o.fixed); }
};

/// Walls along every side of a cell that has no cell beside it: runs along each layer, and
/// runs that repeat on the layers above one another as one taller wall. Solid on `grid` when given.
void addWalls(tw::GameObject* grid, tw::ModelBuilder& look, const std::vector<glm::ivec3>& cells) {
    static const glm::ivec3 kSides[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    std::map<FaceKey, std::vector<int>> faces;  // per side, layer and line: the cells along it
    for (const glm::ivec3& c : cells)
        for (int d = 0; d < 4; ++d) {
            if (std::find(cells.begin(), cells.end(), c + kSides[d]) != cells.end()) continue;
            const bool alongZ = d < 2;  // a side facing x runs along z
            faces[{d, c.y, alongZ ? c.x : c.z}].push_back(alongZ ? c.z : c.x);
        }
    // (side, line, first, last) -> the layers that have exactly that run
    std::map<std::tuple<int, int, int, int>, std::vector<int>> runs;
    for (auto& [key, along] : faces) {
        std::sort(along.begin(), along.end());
        for (size_t i = 0; i < along.size();) {
            size_t j = i;
            while (j + 1 < along.size() && along[j + 1] == along[j] + 1) ++j;
            runs[{key.direction, key.fixed, along[i], along[j]}].push_back(key.y);
            i = j + 1;
        }
    }
    for (auto& [run, layers] : runs) {
        const auto [direction, fixed, first, last] = run;
        std::sort(layers.begin(), layers.end());
        for (size_t i = 0; i < layers.size();) {
            size_t j = i;
            while (j + 1 < layers.size() && layers[j + 1] == layers[j] + 1) ++j;
            const float mid = 0.5f * float(first + last), length = float(last - first + 1);
            const float y = 0.5f * float(layers[i] + layers[j]), height = float(layers[j] - layers[i] + 1);
            const glm::vec3 side = glm::vec3(kSides[direction]);
            const float out = 0.5f + kWallThickness * 0.5f + 0.002f;  // cells from the cell's middle
            glm::vec3 centre, size;
            if (direction < 2) {
                centre = {float(fixed) + side.x * out, y, mid};
                size = {kWallThickness, height, length};
            } else {
                centre = {mid, y, float(fixed) + side.z * out};
                size = {length, height, kWallThickness};
            }
            if (grid) grid->addComponent<tw::BoxCollider>(size).setCenter(centre);
            look.box(size, kWallColor, tw::placement(centre));
            i = j + 1;
        }
    }
}

}  // namespace

Voxel& buildHoldGrid(tw::Engine& engine, tw::Transform& parent, glm::vec3 floor, const HoldGridShape& shape,
                     const char* name) {
    const glm::ivec3 size = glm::max(shape.size, glm::ivec3(1));
    const glm::vec3 first(Voxel::rangeStart(size.x), Voxel::rangeStart(size.y), Voxel::rangeStart(size.z));
    const glm::vec3 boxCentre = first + (glm::vec3(size) - 1.0f) * 0.5f;  // cells, in the grid's frame
    const glm::vec3 underside(boxCentre.x, first.y - 0.5f, boxCentre.z);

    tw::GameObject& grid = engine.createObject(name, &parent);
    grid.setActive(false);  // wakes whole
    grid.setLayer(HoldLayers::HoldStructure);
    grid.transform().setLocalScale(glm::vec3(shape.cellSize) / parent.lossyScale());
    grid.transform().setLocalPosition(floor - underside * shape.cellSize / parent.lossyScale());

    Voxel& voxel = grid.addComponent<Voxel>();
    voxel.b_isVoxelPlacementArea = true;
    voxel.i_voxelSize = size;
    voxel.raycastLayers = HoldLayers::cellBlockers();
    if (shape.cells.empty())
        voxel.Rebuild();
    else
        voxel.SetCells(shape.cells);

    // The crane's pointer finds the grid by its floor and walls, which sit on the grid's object:
    // a volume over the cells would overlap every stowed container in every physics step.
    tw::ModelBuilder look;
    const glm::vec3 floorSize(float(size.x) + 2 * kWallThickness, kFloorThickness, float(size.z) + 2 * kWallThickness);
    const glm::vec3 floorCentre = underside - glm::vec3(0, kFloorThickness * 0.5f + 0.002f, 0);
    auto& floorCollider = grid.addComponent<tw::BoxCollider>(floorSize);
    floorCollider.setCenter(floorCentre);
    floorCollider.setMaterial(tw::PhysicsMaterial{kHoldFriction, 0.0f});
    look.box(floorSize, kFloorColor, tw::placement(floorCentre));
    if (shape.walls) addWalls(&grid, look, voxel.cells);
    grid.addComponent<tw::MeshRenderer>(look.build(name), tw::Material::lit());
    // The one marker pool belongs to the scene the grids are in; looked up among inactive objects
    // too, as a scene is built dormant (one pool per grid would confuse every marker request).
    const bool havePool = std::any_of(engine.objects().begin(), engine.objects().end(), [](const auto& o) {
        return !o->isDestroyPending() && o->template getComponent<VoxelVisualizerPool>();
    });
    if (!havePool) engine.createObject("VoxelVisualizerPool").addComponent<VoxelVisualizerPool>();
    grid.addComponent<VoxelVisualizer>().voxel = &voxel;
    grid.setActive(true);
    return voxel;
}

tw::GameObject& buildShipHoldLook(tw::Engine& engine, tw::GameObject& hull, const ShipModel& model) {
    const HoldGridShape shape = shipHoldShape(model);
    const glm::ivec3 size = glm::max(shape.size, glm::ivec3(1));
    const glm::vec3 first(Voxel::rangeStart(size.x), Voxel::rangeStart(size.y), Voxel::rangeStart(size.z));
    const glm::vec3 boxCentre = first + (glm::vec3(size) - 1.0f) * 0.5f;
    const glm::vec3 underside(boxCentre.x, first.y - 0.5f, boxCentre.z);
    tw::GameObject& look = engine.createObject("Hold", &hull.transform());
    look.setLayer(hull.layer());
    const glm::vec3 parentScale = hull.transform().lossyScale();
    look.transform().setLocalScale(glm::vec3(shape.cellSize) / parentScale);
    look.transform().setLocalPosition(shipHoldFloor(model, shape) - underside * shape.cellSize / parentScale);
    tw::ModelBuilder mesh;
    const glm::vec3 floorSize(float(size.x) + 2 * kWallThickness, kFloorThickness, float(size.z) + 2 * kWallThickness);
    mesh.box(floorSize, kFloorColor, tw::placement(underside - glm::vec3(0, kFloorThickness * 0.5f + 0.002f, 0)));
    std::vector<glm::ivec3> cells = shape.cells;
    if (cells.empty()) cells = cellsWithout(size, {});
    if (shape.walls) addWalls(nullptr, mesh, cells);
    look.addComponent<tw::MeshRenderer>(mesh.build("Hold"), tw::Material::lit());
    return look;
}

Voxel& buildShipHold(tw::Engine& engine, Ship& ship, tw::GameObject& hull) {
    const HoldGridShape shape = shipHoldShape(ship.model);
    return buildHoldGrid(engine, hull.transform(), shipHoldFloor(ship.model, shape), shape, "Hold");
}

std::vector<Container*> stowFullHold(tw::Engine& engine, Voxel& grid, tw::Transform* parent) {
    std::vector<Container*> stowed;
    std::vector<glm::ivec3> taken;
    auto freeCell = [&](glm::ivec3 c) {
        return grid.containsCell(c) && std::find(taken.begin(), taken.end(), c) == taken.end();
    };
    const float cellSize = grid.transform().lossyScale().y;
    for (int y : Voxel::GetVoxelEnumerableRange(grid.i_voxelSize.y))
        for (int x : Voxel::GetVoxelEnumerableRange(grid.i_voxelSize.x))
            for (int z : Voxel::GetVoxelEnumerableRange(grid.i_voxelSize.z)) {
                if (!freeCell({x, y, z})) continue;
                // Up to three cells along z, two across when the next column is free beside them all.
                int length = 1;
                while (length < 3 && freeCell({x, y, z + length})) ++length;
                bool wide = true;
                for (int k = 0; k < length; ++k) wide = wide && freeCell({x + 1, y, z + k});
                for (int k = 0; k < length; ++k) {
                    taken.emplace_back(x, y, z + k);
                    if (wide) taken.emplace_back(x + 1, y, z + k);
                }
                OrderTemplate order;
                order.name = "Stowed";
                ContainerTemplate t;
                t.size = {wide ? 2 : 1, 1, length};
                order.containers.push_back(t);
                CargoSet& set = instantiateOrder(engine, order, cellSize, grid.transform(), parent);
                Container* c = set.cargoItems.front().get();
                // A shape's centre cell is its second along an axis of two or three, else its only one.
                const glm::ivec3 centre(x + (wide ? 1 : 0), y, z + (length > 1 ? 1 : 0));
                const WorldTransform place = grid.f_CellIndexToWorldCoordinate(centre);
                c->transform().setPositionAndRotation(place.position, place.rotation);
                stowed.push_back(c);
            }
    return stowed;
}

Voxel* buildDropOffGrid(tw::Engine& engine, Port& port) {
    if (!port.cl_cargoDeliveryAreaTrigger) return nullptr;
    tw::GameObject& area = port.cl_cargoDeliveryAreaTrigger->gameObject();
    auto* trigger = area.getComponent<tw::BoxCollider>();
    if (!trigger) return nullptr;
    HoldGridShape shape;
    shape.cellSize = port.containerCellSize;
    const glm::vec3 size = trigger->size() / shape.cellSize;
    auto odd = [](float cells) { int n = std::max(1, int(cells)); return n % 2 ? n : n - 1; };
    shape.size = {odd(size.x), int(kDropOffLayers), odd(size.z)};
    shape.walls = false;
    return &buildHoldGrid(engine, area.transform(), {0.0f, 0.0f, 0.0f}, shape, "DropOffGrid");
}

}  // namespace tide
