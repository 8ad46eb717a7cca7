/*
 * Looks up a ship's build data and turns it into a hull mesh. The mesh follows from the model's
 * sizes alone: a few base lengths are derived first, and the hull, bridge, funnel and hatch covers
 * are placed from them. Heights count from the waterline at y = 0, and z runs from -length/2 at
 * the stern to +length/2 at the bow.
 */
#include "game/ship/ShipModel.h"

#include <algorithm>

#include "game/util/ColorText.h"
#include "engine/render/ModelBuilder.h"

namespace tide {

// Levels count from 1, so with a table of {20, 25, 30} level 2 gives 25 and level 9 is capped to
// the third entry, 30. The test for levels below 1 must stay ahead of the cast, which would turn a
// negative level into a huge index and pick the last entry.
float ShipModel::topSpeedAtLevel(int level) const {
    if (level < 1 || topSpeedKmh.empty()) return 0.0f;
    return topSpeedKmh[std::min<size_t>(static_cast<size_t>(level), topSpeedKmh.size()) - 1];
}

// The result refers into `models`, so it must not be kept across a change to that list. The
// fallback is static so that the reference stays valid when the list is empty.
const ShipModel& ShipModels::forShip(const std::string& boatId) const {
    static const ShipModel fallback;
    for (const auto& m : models)
        if (m.boatId == boatId) return m;
    return models.empty() ? fallback : models.front();
}

std::shared_ptr<tw::Mesh> buildShipMesh(const ShipModel& m, const std::string& hullColor) {
    using tw::placement;
    const tw::Color hull = colorOr(hullColor, tw::hexColor(0xc8553d), "ship skin");
    const tw::Color bottom = colorOr(m.hullBottomColor, tw::hexColor(0x3a1f1a), "ships/ShipModels hullBottomColor");
    const tw::Color deck = colorOr(m.deckColor, tw::hexColor(0x8c2f25), "ships/ShipModels deckColor");
    const tw::Color bridge = colorOr(m.bridgeColor, tw::hexColor(0xf2f0e6), "ships/ShipModels bridgeColor");
    const tw::Color glass = tw::hexColor(0x1c2a36), funnel = tw::hexColor(0x222222);
    // With the default sizes (length 36, beam 8, depth 3.2) the bow is 8.8 long, the body 27.2
    // with its middle at z = -4.4, and 1.92 of the hull stands above the water with 1.28 below.
    // The length must exceed 1.1 beams, or no body is left.
    const float bowLength = m.beam * 1.1f;
    const float body = m.length - bowLength;
    const float bodyMid = -m.length * 0.5f + body * 0.5f;
    const float freeboard = m.depth * 0.6f;  // part of the hull above the waterline
    const float below = m.depth - freeboard;

    tw::ModelBuilder b;
    // Hull: a dark band under the waterline, the painted sides above, a pointed bow.
    b.box({m.beam * 0.96f, below, body}, bottom, placement({0, -below * 0.5f, bodyMid}));
    b.box({m.beam, freeboard, body}, hull, placement({0, freeboard * 0.5f, bodyMid}));
    b.wedge({m.beam, freeboard, bowLength}, hull,
            placement({0, freeboard * 0.5f, -m.length * 0.5f + body + bowLength * 0.5f}));
    b.wedge({m.beam * 0.96f, below, bowLength * 0.8f}, bottom,
            placement({0, -below * 0.5f, -m.length * 0.5f + body + bowLength * 0.4f}));
    b.box({m.beam * 0.9f, 0.2f, body * 0.98f}, deck, placement({0, freeboard + 0.1f, bodyMid}));
    // Bridge at the stern: block, window band, wings and a funnel.
    float bridgeZ = -m.length * 0.5f + m.bridgeAft;
    float bridgeDepth = m.beam * 0.5f;
    b.box({m.beam * 0.8f, m.bridgeHeight, bridgeDepth}, bridge,
          placement({0, freeboard + m.bridgeHeight * 0.5f, bridgeZ}));
    // Slightly wider and deeper than the bridge block, so the glass stands out from its walls
    // instead of sharing their planes and flickering.
    b.box({m.beam * 0.82f, m.bridgeHeight * 0.16f, bridgeDepth * 1.02f}, glass,
          placement({0, freeboard + m.bridgeHeight * 0.8f, bridgeZ}));
    b.box({m.beam * 1.15f, 0.4f, bridgeDepth * 0.6f}, bridge,
          placement({0, freeboard + m.bridgeHeight - 0.2f, bridgeZ}));
    b.cylinder(m.beam * 0.09f, m.bridgeHeight * 0.5f, 10, funnel,
               placement({0, freeboard + m.bridgeHeight * 1.25f, bridgeZ - bridgeDepth * 0.3f}));
    b.cylinder(m.beam * 0.1f, m.bridgeHeight * 0.12f, 10, hull,
               placement({0, freeboard + m.bridgeHeight * 1.3f, bridgeZ - bridgeDepth * 0.3f}));
    // Hatch covers along the hold, where the containers will stand.
    int hatches = std::max(2, static_cast<int>((body - m.bridgeAft - bridgeDepth) / 6.0f));
    // For the default ship two covers share the stretch from z = -8.5 to 8.2: each step is 8.35,
    // and the 0.85 factor leaves a gap between covers.
    float holdStart = bridgeZ + bridgeDepth * 0.5f + 1.5f;
    float holdEnd = -m.length * 0.5f + body - 1.0f;
    float step = (holdEnd - holdStart) / static_cast<float>(hatches);
    for (int i = 0; i < hatches; ++i)
        b.box({m.beam * 0.7f, 0.3f, step * 0.85f}, tw::hexColor(0x5b6770),
              placement({0, freeboard + 0.35f, holdStart + step * (static_cast<float>(i) + 0.5f)}));
    return b.build("Hull");
}

}  // namespace tide
