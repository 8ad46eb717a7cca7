#pragma once
// Steers a ship along a berth route with the stick a player holds: x turns the bow (right
// positive), y throttles (ahead positive). A heading controller aims the bow at the next point
// (the stern, when that point lies a short way behind and the ship backs to it: into a berth
// from its spawn point, out of a berth it lay in bow first), damped by the rate of turn; the
// speed is held to what the distance left allows at a gentle braking, so the ship slows along
// the approach and stops in the berth, backing the engine to brake.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/bot/AutopilotSettings.h"
#include "game/navigation/BerthRoute.h"

namespace tide {

/// Where the ship is and how it moves, in the world.
struct ShipPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 velocity{0.0f};       // m/s
    float turnRate = 0.0f;          // rad/s, positive while the bow swings right
};

class Helmsman {
public:
    explicit Helmsman(HelmSettings settings = {}) : settings_(settings) {}

    void follow(BerthRoute route);
    /// The stick for this frame; passes points as they are reached.
    glm::vec2 steer(const ShipPose& pose);
    /// In the berth and all but stopped.
    bool arrived() const { return arrived_; }
    /// Metres left along the route from the ship.
    float distanceLeft(glm::vec3 position) const;
    size_t pointIndex() const { return next_; }
    bool backingIn() const { return astern_; }

    /// The signed angle (degrees) from `forward` to `towards` about the up axis, positive to the right.
    static float headingError(glm::vec3 forward, glm::vec3 towards);

private:
    HelmSettings settings_;
    BerthRoute route_;
    size_t next_ = 0;
    bool astern_ = false;   // backing to the current point
    bool decided_ = false;  // astern_ is chosen for the current point
    bool arrived_ = false;
};

}  // namespace tide
