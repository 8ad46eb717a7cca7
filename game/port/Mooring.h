#pragma once
// Brings a docked ship alongside its quay, holds it there, and lets it go. Every physics step
// while docked the ship's horizontal drift and heading are eased towards the berth (the docking
// area's middle, lying along the quay, bow whichever way it already points most), so the crane
// reaches it and the port's view shows it beside the pickup area. The water keeps the ship's
// height; the lines keep it upright (warped in beam-on, a hull would otherwise roll over on its
// own keel's drag).
//
// A hull that makes no headway for a while (pinned against the quay wall, jammed on the berth's
// fenders or run up on the quay's edge) is not pushed on: the lines are made fast where it lies,
// so it comes to rest there and its cargo can settle, instead of being driven into the wall every
// step. Docking the ship again warps it in afresh.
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
    // Headway is judged over windows of kProgressWindow s: a window in which the hull covered
    // less than kMinHeadway of the way and the turn it was asked for is stalled (one asked less
    // than kSettledMetres and kSettledDegrees is alongside, not stalled); after kStalledWindows
    // of them in a row the lines are made fast where the hull lies.
    static constexpr float kProgressWindow = 1.0f;
    static constexpr float kMinHeadway = 0.25f;
    static constexpr float kSettledMetres = 0.25f;
    static constexpr float kSettledDegrees = 2.0f;
    static constexpr int kStalledWindows = 2;
    tw::Ref<tw::GameObject> berth;
    tw::Ref<tw::Rigidbody> ship;
    /// m from the berth's middle to the quay wall, landward (the berth's +z).
    float quayDistance = 7.0f;

    void fixedUpdate() override;
    /// True once the held hull made no headway and lies made fast where it stopped.
    bool isMadeFast() const { return madeFast_; }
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

private:
    /// Starts judging headway afresh (a new ship, or none).
    void restart();
    /// Adds the headway of the last step towards what was asked of it; true once the hull is stalled.
    bool stalled(glm::vec3 position, float yaw);

    const tw::Rigidbody* held_ = nullptr;  // the body the headway below belongs to
    bool madeFast_ = false;
    bool hasLast_ = false;
    glm::vec3 lastPosition_{0.0f};
    float lastYaw_ = 0.0f;
    glm::vec3 askedVelocity_{0.0f};  // horizontal, set last step
    float askedYawRate_ = 0.0f;      // degrees/s, set last step
    float askedMetres_ = 0.0f, madeMetres_ = 0.0f, askedDegrees_ = 0.0f, madeDegrees_ = 0.0f;
    int windowSteps_ = 0, stalledWindows_ = 0;
};

}  // namespace tide
