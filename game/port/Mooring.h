#pragma once
// Brings a docked ship alongside its quay, holds it there, and lets it go. Every physics step
// while docked the ship's horizontal drift and heading are eased towards the berth (the docking
// area's middle, lying along the quay, bow whichever way it already points most), so the crane
// reaches it and the port's view shows it beside the pickup area. The water keeps the ship's
// height; the lines keep it upright (warped in beam-on, a hull would otherwise roll over on its
// own keel's drag).
//
// Alongside, a hull lies a few metres from the quay wall: a helm put over towards the quay
// would run the bow into the wall, where thrust and rudder hold it. So the port lets the ship
// go out in the open water off its berth, bow to the sea, its stern clear of the wall; from
// there full ahead with any rudder takes it away.
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tw {
class Rigidbody;
}

namespace tide {

class BoatController;

class Mooring : public tw::Component {
public:
    static constexpr float kPull = 0.8f;      // 1/s: the share of the offset closed per second
    static constexpr float kMaxSpeed = 4.0f;  // m/s while warping in
    static constexpr float kTurn = 0.8f;      // 1/s of the heading error
    static constexpr float kUpright = 2.0f;   // 1/s of the roll and pitch error
    static constexpr float kSternClearance = 8.0f;  // m of open water between the quay wall and a released stern
    tw::Ref<tw::GameObject> berth;
    tw::Ref<tw::Rigidbody> ship;
    /// m from the berth's middle to the quay wall, landward (the berth's +z).
    float quayDistance = 7.0f;

    void fixedUpdate() override;
    /// Lets the held ship go: it lies off the berth, bow to the sea, at rest, its cargo aboard.
    void castOff(BoatController& boat);

    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    /// Where a hull `length` m long, now at `shipPosition`, is let go: abreast of where it lies,
    /// straight out from the berth until its stern is kSternClearance off the wall, pointing out.
    Pose releasePose(glm::vec3 shipPosition, float length) const;
    /// The heading (degrees about up) the ship lies at alongside a berth turned `berthYaw`,
    /// from `shipYaw`: along the quay, the nearer of the two ways.
    static float alongsideYaw(float berthYaw, float shipYaw);
};

}  // namespace tide
