#pragma once
// Brings a docked ship alongside its quay and holds it there: every physics step the ship's
// horizontal drift and heading are eased towards the berth (the docking area's middle, lying
// along the quay, bow whichever way it already points most), so the crane reaches it and the
// port's view shows it beside the pickup area. The water keeps the ship's height; the lines keep
// it upright (warped in beam-on, a hull would otherwise roll over on its own keel's drag).
#include "engine/core/Component.h"

namespace tw {
class Rigidbody;
}

namespace tide {

class Mooring : public tw::Component {
public:
    static constexpr float kPull = 0.8f;      // 1/s: the share of the offset closed per second
    static constexpr float kMaxSpeed = 4.0f;  // m/s while warping in
    static constexpr float kTurn = 0.8f;      // 1/s of the heading error
    static constexpr float kUpright = 2.0f;   // 1/s of the roll and pitch error
    tw::Ref<tw::GameObject> berth;
    tw::Ref<tw::Rigidbody> ship;

    void fixedUpdate() override;
    /// The heading (degrees about up) the ship lies at alongside a berth turned `berthYaw`,
    /// from `shipYaw`: along the quay, the nearer of the two ways.
    static float alongsideYaw(float berthYaw, float shipYaw);
};

}  // namespace tide
