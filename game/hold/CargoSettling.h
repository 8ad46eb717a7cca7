#pragma once
// When the containers in a hold count as settled and when they are shaken loose again (data
// asset "hold/CargoSettling"). Lengths in metres, accelerations in m/s².
#include "engine/persist/JsonRecord.h"

namespace tide {

struct CargoSettling {
    static constexpr const char* assetPath = "hold/CargoSettling";
    /// How long every container must have stood still against the hull before the hold settles.
    float restSeconds = 0.5f;
    /// How far a container may wander against the hull, and turn, and still count as standing still.
    float driftMetres = 0.03f;
    float turnDegrees = 0.5f;
    /// A change this large of the gravity a container feels in the hull's frame (the sea's pull
    /// less the hull's own acceleration at its place) shakes the hold loose...
    float loadChange = 2.5f;
    /// ...unless the felt gravity presses the container down at least this much (a fraction of
    /// plain gravity) and pulls it sideways less than this ratio of that: then nothing would
    /// slide on the containers' friction (0.6).
    float pressedDown = 0.5f;
    float slipRatio = 0.5f;
    /// The hull's acceleration is smoothed over about this long: a single step's knock moves
    /// nothing, a lasting push does.
    float loadSmoothingSeconds = 0.2f;
    /// A settled hold turns loose after this long anyway, to look again whether it stands still.
    float maxSettledSeconds = 3.0f;
};

TW_JSON_RECORD(CargoSettling, restSeconds, driftMetres, turnDegrees, loadChange, pressedDown, slipRatio,
               loadSmoothingSeconds, maxSettledSeconds)

}  // namespace tide
