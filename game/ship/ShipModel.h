#pragma once
// The look of each ship (data asset "ships/ShipModels"): hull size in metres and colours. The
// hull colour itself is the ship's skin, so the hull is rebuilt when the skin changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw {
class Mesh;
}

namespace tide {

struct ShipModel {
    std::string boatId;
    float length = 36.0f;       // m, bow to stern
    float beam = 8.0f;          // m
    float depth = 3.2f;         // m, keel to deck
    float bridgeAft = 6.0f;     // m from the stern to the bridge's middle
    float bridgeHeight = 5.0f;  // m above the deck
    std::string deckColor = "#8c2f25";
    std::string hullBottomColor = "#3a1f1a";
    std::string bridgeColor = "#f2f0e6";
};

struct ShipModels {
    static constexpr const char* assetPath = "ships/ShipModels";
    std::vector<ShipModel> models;
    /// The model of this ship, or the first one.
    const ShipModel& forShip(const std::string& boatId) const;
};

TW_JSON_RECORD(ShipModel, boatId, length, beam, depth, bridgeAft, bridgeHeight, deckColor, hullBottomColor,
               bridgeColor)
TW_JSON_RECORD(ShipModels, models)

/// The hull with its bridge, origin at the waterline's middle, bow towards +z. `hullColor` is
/// the skin ("#rrggbb").
std::shared_ptr<tw::Mesh> buildShipMesh(const ShipModel& model, const std::string& hullColor);

}  // namespace tide
