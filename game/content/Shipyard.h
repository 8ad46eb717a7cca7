#pragma once
// Builds the shipyard from "ships/Shipyard": the pier with its calm water, a berth per ship, and
// a preview model per ship of the catalogue with its viewing place, under the previewer and the
// Home that places them. Built before the sea, so the surface finds the calm water.
#include <memory>

namespace tw {
class Engine;
class Material;
}  // namespace tw

namespace tide {

class Boatpreviewer;
struct FlagCatalogue;
struct ScriptableBoats;

Boatpreviewer& buildShipyard(tw::Engine& engine, const ScriptableBoats& catalogue,
                             std::shared_ptr<const FlagCatalogue> flags, const std::shared_ptr<tw::Material>& material);

}  // namespace tide
