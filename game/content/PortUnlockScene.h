#pragma once
// Gives a port of the game scene its twelve level unlocks from "world/PortUnlocks": under an
// "Unlocks" object, one element per level standing on the port's ground (with its floor line,
// its solid bodies on the scenery layer and the camera place that watches it rise), the port's
// world unlocker, and the card picture of each element, drawn once offscreen (none without a
// GPU). The port's quay and the elements that stand are drawn as one mesh (PortSceneryMesh).
#include <memory>

namespace tw {
class Engine;
class Material;
class MeshRenderer;
}  // namespace tw

namespace tide {

class Port;
class VisualElementUnlocker;
struct PortDefinition;
struct PortModel;
struct PortUnlocks;

/// `quayRenderer` draws `quay`; it becomes the port's merged mesh.
VisualElementUnlocker& addPortUnlocks(tw::Engine& engine, Port& port, const PortDefinition& definition,
                                      const PortUnlocks& unlocks, const PortModel& quay, tw::MeshRenderer& quayRenderer,
                                      const std::shared_ptr<tw::Material>& material);

}  // namespace tide
