#pragma once
// What the ports' levels unlock, as data (asset "world/PortUnlocks"): a catalogue of pieces (a
// shed, container stacks, a crane, a lighthouse, a control tower …), each a list of parts in
// its own frame (origin on the ground at its middle, x across, z away from the sea), and for
// every port its twelve elements in level order: which piece, where it stands on the port's
// quay or land (x, z in the port's frame; it stands on the ground there), its heading and the
// colours that fill the piece's "primary" and "accent" parts, so the same piece differs from
// port to port. The timings of the unlock scenes and cards come with it.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/progression/UnlockTuning.h"

namespace tide {

/// A box, wedge (roof half) or upright cylinder; `color` is "primary", "accent" or "#rrggbb".
struct UnlockPart {
    std::string shape = "box";
    std::array<float, 3> size{1, 1, 1};  // m; a cylinder's diameter (x, z) and height (y)
    std::array<float, 3> position{};     // m, the part's middle, y above the ground
    std::array<float, 3> eulerDegrees{};
    std::string color = "primary";
    bool solid = true;  // ships and the follow camera keep out of it
};

struct UnlockPiece {
    std::string name;
    std::string title;  // what the player reads on its level card ("Lighthouse")
    std::string primary = "#c8c2b8";
    std::string accent = "#b5533c";
    std::vector<UnlockPart> parts;
};

/// One level's element of a port; empty colours keep the piece's own.
struct UnlockPlacement {
    std::string piece;
    std::array<float, 2> position{};  // m, x and z in the port's frame
    float yawDegrees = 0.0f;
    std::string primary;
    std::string accent;
};

struct PortUnlockSet {
    std::string portId;
    std::vector<UnlockPlacement> elements;  // element i belongs to level i + 1
};

/// Where the camera watches an element rise from: in front of it (towards the sea) and above,
/// at a distance that grows with the element's size.
struct UnlockViewTuning {
    float distancePerMetre = 1.6f;  // m of distance per m of the element's largest extent
    float minDistance = 28.0f;      // m
    float elevationDegrees = 28.0f;
    float sideDegrees = 25.0f;  // turned off the straight line from the sea
};

struct PortUnlocks {
    static constexpr const char* assetPath = "world/PortUnlocks";
    UnlockTuning tuning;
    UnlockViewTuning view;
    std::vector<UnlockPiece> pieces;
    std::vector<PortUnlockSet> ports;

    const UnlockPiece* piece(const std::string& name) const;
    const PortUnlockSet* forPort(const std::string& portId) const;
};

TW_JSON_RECORD(UnlockPart, shape, size, position, eulerDegrees, color, solid)
TW_JSON_RECORD(UnlockPiece, name, title, primary, accent, parts)
TW_JSON_RECORD(UnlockPlacement, piece, position, yawDegrees, primary, accent)
TW_JSON_RECORD(PortUnlockSet, portId, elements)
TW_JSON_RECORD(UnlockViewTuning, distancePerMetre, minDistance, elevationDegrees, sideDegrees)
TW_JSON_RECORD(PortUnlocks, tuning, view, pieces, ports)

}  // namespace tide
