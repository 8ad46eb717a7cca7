/*
 * Turns one order template into scene objects: an order object placed at the given pose, with a
 * child object for each container under it. A container's cells are settled first, because its
 * placing, mesh, colliders, mass and label heights are all worked out from them. The container
 * object is scaled by the cell size, so what is built beneath it is placed in cells rather than
 * metres. It stays inactive until its parts and the references between them are in place, and the
 * order then keeps a reference to it.
 */
#include "game/port/OrderTemplates.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/core/PortLayers.h"
#include "game/port/PortSymbol.h"

namespace tide {
namespace {

constexpr float kMassPerCell = 1500.0f;   // kg
constexpr float kCountdownHeight = 1.6f;  // m, glyph height of the seconds left (less on a narrow crate)
constexpr float kCountdownLift = 1.1f;    // m from the container's top to the middle of its number
constexpr float kCountdownReach = 1.05f;  // of the crate's narrower side: the widest its number may be
constexpr float kRewardHeight = 1.6f;     // m

// Made on first use and shared by the containers, so a change to this material shows on all of
// them; a container's own colour goes into its mesh instead.
const std::shared_ptr<tw::Material>& containerMaterial() {
    static const std::shared_ptr<tw::Material> m = tw::Material::lit();
    return m;
}

const std::shared_ptr<tw::Material>& markingMaterial() {
    static const std::shared_ptr<tw::Material> m = tw::Material::lit();
    return m;
}

std::vector<glm::ivec3> cellsOf(const ContainerTemplate& t) {
    std::vector<glm::ivec3> cells;
    for (auto& c : t.cells) cells.emplace_back(c[0], c[1], c[2]);
    return cells;
}

tw::GameObject& child(tw::Engine& engine, const char* name, tw::Transform& parent, glm::vec3 localPosition) {
    tw::GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(localPosition);
    return o;
}

Container& buildContainer(tw::Engine& engine, const ContainerTemplate& t, float cellSize, tw::Transform& order,
                          int index) {
    tw::GameObject& object = engine.createObject("Container " + std::to_string(index), &order);
    object.setActive(false);  // wakes whole
    object.setLayer(PortLayers::Container);
    Voxel& shape = object.addComponent<Voxel>();
    // A size of zero or less in the data becomes one cell, so a whole box is at least 1 x 1 x 1.
    shape.i_voxelSize = glm::ivec3(std::max(t.size[0], 1), std::max(t.size[1], 1), std::max(t.size[2], 1));
    if (t.cells.empty())
        shape.Rebuild();
    else
        shape.SetCells(cellsOf(t));
    // Rest the lowest cells on the ground the order stands on.
    glm::ivec3 lowest(0), highest(0);
    // The bounds start from the centre cell (0,0,0), so it counts towards them even when an
    // authored shape leaves it out.
    for (const glm::ivec3& c : shape.cells) {
        lowest = glm::min(lowest, c);
        highest = glm::max(highest, c);
    }
    // Both ends count, hence the + 1: cells from -1 to 1 span 3.
    const glm::ivec3 extent = highest - lowest + 1;
    // In cells: with position y 0 and a lowest cell at -1, the centre cell goes to 0.5 + 1 = 1.5,
    // which puts the lowest cell's middle at 0.5 and its underside at 0. At 2.5 m per cell that is
    // 3.75 m up; the next line adds 2 cm so the box does not start in contact with the ground.
    glm::vec3 place(t.position[0], t.position[1] + 0.5f - float(lowest.y), t.position[2]);
    object.transform().setLocalPosition(place * cellSize + glm::vec3(0, 0.02f, 0));
    object.transform().setLocalEulerAngles({0, t.yawDegrees, 0});
    object.transform().setLocalScale(glm::vec3(cellSize));

    // A colour that cannot be read costs a warning, not the container: it is built in this grey.
    tw::Color color = tw::parseColor(t.color).value_or(tw::hexColor(0x9aa3ab));
    if (!tw::parseColor(t.color)) tw::Log::warning("Order templates: container colour is not a colour: " + t.color);
    auto& renderer = object.addComponent<tw::MeshRenderer>(buildContainerBody(shape.cells, color), containerMaterial());
    if (t.cells.empty()) {
        // A whole box is one collider, so a stowed hold costs one contact per neighbour.
        const glm::vec3 size(shape.i_voxelSize);
        const glm::vec3 clearance(0.02f);  // cells, as between the cells of a shape
        const glm::vec3 first(Voxel::rangeStart(shape.i_voxelSize.x), Voxel::rangeStart(shape.i_voxelSize.y),
                              Voxel::rangeStart(shape.i_voxelSize.z));
        // The centre lies midway between the first and last cell middles. Four cells starting at
        // -1 run to 2, giving -1 + 1.5 = 0.5, with a collider 3.98 cells long.
        object.addComponent<tw::BoxCollider>(size - clearance).setCenter(first + (size - 1.0f) * 0.5f);
    } else {
        for (const glm::ivec3& c : shape.cells) {
            // One box per cell keeps the gaps of an irregular shape open. At 2.5 m per cell, 0.98
            // leaves 5 cm between neighbouring boxes.
            auto& box = object.addComponent<tw::BoxCollider>(glm::vec3(0.98f));
            box.setCenter(glm::vec3(c));
        }
    }
    auto& body = object.addComponent<tw::Rigidbody>();
    // Weight follows the cells really filled, not the bounding box: an L of four cells weighs 6000
    // kg.
    body.setMass(kMassPerCell * float(shape.cells.size()));
    body.setDrag(0.1f);
    body.setAngularDrag(0.5f);

    Container& container = object.addComponent<Container>();
    container.orderIndex = index;
    container.voxelRepresentation = &shape;
    container.myRenderer = &renderer;
    container.body = &body;
    // An irregular container has a collider per cell, so this refers to one of its boxes and not
    // to its whole outline.
    container.myCollider = object.getComponent<tw::Collider>();
    tw::GameObject& markings = child(engine, "TargetPortMarkings", object.transform(), {0, 0, 0});
    // Starts without a mesh, since the order's final destination is not settled while it is being
    // built.
    container.targetPortRenderer = &markings.addComponent<tw::MeshRenderer>(nullptr, markingMaterial());
    const float top = float(highest.y) + 0.5f;  // cells above the centre cell's middle
    container.handle = &child(engine, "Handle", object.transform(), {0, top, 0});
    // The lift is in metres and the parent is scaled, so it is divided back into cells: 1.1 / 2.5
    // = 0.44.
    tw::GameObject& countdown = child(engine, "TimeLeft", object.transform(), {0, top + kCountdownLift / cellSize, 0});
    auto& text = countdown.addComponent<tw::WorldText>();
    text.height = kCountdownHeight;
    // Its number stays within the crate's own width, so neighbouring crates' numbers never overlap.
    text.maxWidth = float(std::min(extent.x, extent.z)) * cellSize * kCountdownReach;
    container.txt_timeLeft = &text;
    tw::GameObject& reward = child(engine, "DollarRewards", object.transform(), {0, top + 1.2f, 0});
    auto& price = reward.addComponent<tw::WorldText>();
    price.height = kRewardHeight;
    price.setColor(tw::hexColor(0xffd23f));
    // Switched off on its own, so it stays hidden when the container is activated below.
    reward.setActive(false);
    container.obj_dollarRewards = &reward;
    // Has to come last: activated earlier, the components could run while the container's
    // references are still null.
    object.setActive(true);
    return container;
}

}  // namespace

CargoSet& instantiateOrder(tw::Engine& engine, const OrderTemplate& order, float cellSize, const tw::Transform& at,
                           tw::Transform* parent) {
    tw::GameObject& object = engine.createObject("Order " + order.name, parent);
    // The pose is copied once. The order hangs under `parent`, not under `at`, so moving the spawn
    // location later does not carry it along.
    object.transform().setPositionAndRotation(at.position(), at.rotation());
    CargoSet& set = object.addComponent<CargoSet>();
    set.ignoreRandomValues = order.ignoreRandomValues;
    set.templateName = order.name;
    // A name that matches no port leaves the CargoSet's own default destination in place; the
    // order is still built.
    if (auto d = parseDestination(order.cargoDestination))
        set.cargoDestination = *d;
    else
        tw::Log::warning("Order templates: " + order.name + ".cargoDestination names no port: " + order.cargoDestination);
    set.i_deliveryTimeSeconds = order.i_deliveryTimeSeconds;
    set.inTimeBonus = order.inTimeBonus;
    set.completeDeliveryBonus = order.completeDeliveryBonus;
    set.orderXp = order.orderXp;
    int index = 0;
    // Indices follow the template's order from 0, so a container's orderIndex is also its place in
    // cargoItems.
    for (const ContainerTemplate& t : order.containers) set.cargoItems.emplace_back(&buildContainer(engine, t, cellSize, object.transform(), index++));
    return set;
}

}  // namespace tide
