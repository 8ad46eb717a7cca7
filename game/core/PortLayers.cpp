/*
 * Switches collisions off pair by pair; pairs not named here keep the setting they had.
 */
#include "game/core/PortLayers.h"

#include "engine/physics/PhysicsSystem.h"

namespace tide {

void configurePortLayers(tw::PhysicsSystem& physics) {
    for (int layer = 0; layer < PortLayers::LayerCount; ++layer) {
        // Passing false for Default turns that pair on again, whatever was set before.
        physics.ignoreLayerCollision(PortLayers::DockingArea, layer, layer != PortLayers::Default);
        physics.ignoreLayerCollision(PortLayers::CargoArea, layer, layer != PortLayers::Container);
    }
    physics.ignoreLayerCollision(PortLayers::HoldStructure, PortLayers::Scenery, true);
}

}  // namespace tide
