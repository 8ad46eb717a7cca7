/*
 * Finds a ship's camera view by id and, with a warning, falls back to the default eye and focus,
 * so callers need no check.
 */
#include "game/shop/ShipyardLayout.h"

#include "engine/core/Log.h"

namespace tide {

ShipyardView ShipyardLayout::viewOf(const std::string& boatId) const {
    for (const ShipyardView& view : views)
        if (view.boatId == boatId) return view;
    tw::Log::warning(std::string(assetPath) + ": views: none for ship '" + boatId + "'; a default one is used");
    ShipyardView fallback;
    fallback.boatId = boatId;
    return fallback;
}

}  // namespace tide
