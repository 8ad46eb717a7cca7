#pragma once
// The order templates a port draws its orders from (data asset "world/OrderTemplates"): each
// lists its containers (size in cells, or an authored cell list for an irregular shape, place
// in the order in cells, turn, colour) and its authored values, which are kept as they are
// when `ignoreRandomValues` is set. `instantiateOrder` builds one as scene objects.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw {
class Engine;
class Transform;
}  // namespace tw

namespace tide {

class CargoSet;

struct ContainerTemplate {
    std::array<int, 3> size{1, 1, 1};
    /// Cells of an irregular shape, relative to the centre cell; empty for the whole box.
    std::vector<std::array<int, 3>> cells;
    /// Centre cell's place in the order, in cells.
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
    std::string color = "#9aa3ab";
};

struct OrderTemplate {
    std::string name;
    bool ignoreRandomValues = false;
    std::string cargoDestination = "Bergen";
    int i_deliveryTimeSeconds = 60;
    int inTimeBonus = 1000;
    int completeDeliveryBonus = 0;
    int orderXp = 500;
    std::vector<ContainerTemplate> containers;
};

struct OrderTemplates {
    static constexpr const char* assetPath = "world/OrderTemplates";
    float cellSize = 2.5f;  // m per container cell edge
    std::vector<OrderTemplate> orders;
};

TW_JSON_RECORD(ContainerTemplate, size, cells, position, yawDegrees, color)
TW_JSON_RECORD(OrderTemplate, name, ignoreRandomValues, cargoDestination, i_deliveryTimeSeconds, inTimeBonus,
               completeDeliveryBonus, orderXp, containers)
TW_JSON_RECORD(OrderTemplates, cellSize, orders)

/// Builds the order at `at` (position and rotation) under `parent`: the order object with its
/// CargoSet and one object per container (body, colliders, voxel shape, markings, countdown).
/// Nothing is bound yet; CargoSet::Initialize does that.
CargoSet& instantiateOrder(tw::Engine& engine, const OrderTemplate& order, float cellSize, const tw::Transform& at,
                           tw::Transform* parent);

}  // namespace tide
