#pragma once
// Each ship's build (data asset "ships/ShipModels"): hull size in metres and colours, how its
// body sails (physics tuning), its hold, its views on board and its top speed per level. The
// hull colour itself is the ship's skin, so the hull is rebuilt when the skin changes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw {
class Mesh;
}

namespace tide {

/// A view on board: the camera stands at `eye` and looks at `focus`, both in the hull's frame (m).
struct ShipView {
    std::string name;
    std::array<float, 3> eye{};
    std::array<float, 3> focus{};
};

/// The body the hull sails with: a box the size of the hull floating with `draughtFraction` of
/// its depth under water. The floating body raises the drag with depth (11x fully under); at
/// the sailing draught it settles near `sailingDrag`, which the thrust is sized for.
struct ShipTuning {
    float massFraction = 0.56f;     // of the water the hull displaces; floats at that draught
    float hullDrag = 0.06f;         // 1/s, the body's own linear drag
    float angularDrag = 0.5f;       // 1/s
    float sailingDrag = 0.28f;      // 1/s, the drag the thrust is sized for (measured)
    float draughtFraction = 0.4f;   // of the hull's depth under water
    // How far aft of the middle the engine pushes, in hull lengths: the lever that sets how
    // briskly the ship turns (beyond the stern, as a rudder's bite is stronger than its size).
    float steeringLever = 1.2f;
    float ballastDepth = 0.3f;       // of the hull's depth: the centre of mass below the waterline
    float buoyancySamplesAcross = 4.0f;  // floating-body samples across the beam (a few hundred a hull)
};

/// Hold cells left out of the box (inclusive cell indices), for an irregular hold.
struct HoldCutout {
    std::array<int, 3> from{};
    std::array<int, 3> to{};
};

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
    ShipTuning tuning;
    std::array<int, 3> holdSize{3, 2, 7};  // cells across, up, along
    std::vector<HoldCutout> holdCutouts;
    std::vector<ShipView> views;           // in the order the view switch walks them
    ShipView deckView{"Deck", {0, 30, -27}, {0, 2, 4}};  // over the hold while the ship lies in port
    std::vector<float> topSpeedKmh;        // km/h at top-speed level 1, 2, ...
    std::vector<float> acceleration;       // thrust factor at acceleration level 1, 2, ...

    /// The top speed at a level (km/h): the table's entry, its last one beyond it, 0 below 1.
    float topSpeedAtLevel(int level) const;
};

struct ShipModels {
    static constexpr const char* assetPath = "ships/ShipModels";
    std::vector<ShipModel> models;
    /// The model of this ship, or the first one.
    const ShipModel& forShip(const std::string& boatId) const;
};

TW_JSON_RECORD(ShipView, name, eye, focus)
TW_JSON_RECORD(ShipTuning, massFraction, hullDrag, angularDrag, sailingDrag, draughtFraction, steeringLever,
               ballastDepth, buoyancySamplesAcross)
TW_JSON_RECORD(HoldCutout, from, to)
TW_JSON_RECORD(ShipModel, boatId, length, beam, depth, bridgeAft, bridgeHeight, deckColor, hullBottomColor,
               bridgeColor, tuning, holdSize, holdCutouts, views, deckView, topSpeedKmh, acceleration)
TW_JSON_RECORD(ShipModels, models)

/// The hull with its bridge, origin at the waterline's middle, bow towards +z. `hullColor` is
/// the skin ("#rrggbb").
std::shared_ptr<tw::Mesh> buildShipMesh(const ShipModel& model, const std::string& hullColor);

}  // namespace tide
