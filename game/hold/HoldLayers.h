#pragma once
// The physics layers of holds and cranes, beside the port's (PortLayers): the walls and floors of
// holds and drop-off grids with the grids' pointer volumes, and the layer a container is moved to
// while the crane carries it, so that the crane's own queries never meet what it carries.
#include "engine/physics/PhysicsTypes.h"
#include "game/core/PortLayers.h"

namespace tide {

struct HoldLayers {
    static constexpr int HoldStructure = PortLayers::HoldStructure;
    static constexpr int Carried = PortLayers::Carried;

    /// What blocks a grid's cells and what its downward probe stands on.
    static constexpr tw::LayerMask cellBlockers() {
        return tw::layerBit(HoldStructure) | tw::layerBit(PortLayers::Container) | tw::layerBit(PortLayers::Scenery);
    }
    /// What the crane picks, points at and lowers onto.
    static constexpr tw::LayerMask craneLayers() { return cellBlockers(); }
};

}  // namespace tide
