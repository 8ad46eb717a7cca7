#pragma once
// Turns the controller's engine inputs into forces on the ship's rigid body every physics step:
// thrust at the centre of mass, sized so that the ship settles at its top speed, doubled while
// nitro lasts, and a steering force at the engine's own position (aft of the centre of mass).
//
// The thrust is sized every step on the drag the hull really meets: the body's drag as the
// floating body sets it this step (it rises and falls with the hull's depth in the waves) plus
// the sea's resistance learnt over the last seconds (SeaResistance). So a ship settles at its
// top speed on any sea, whatever its hull, and full astern at `asternSpeedFraction` of it;
// `avgRigidbodyDrag` only sizes the thrust before the first step and the steering force.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/ship/SeaResistance.h"

namespace tw {
class Rigidbody;
}

namespace tide {

namespace WaterSystem {
class BuoyantObject;
}

class BoatEngine : public tw::Component {
public:
    bool setSpeedOnAwake = false;
    tw::Ref<tw::Rigidbody> rigidBody;
    tw::Ref<WaterSystem::BuoyantObject> buoyancyScript;
    float topspeedKmh = 15.0f;
    /// Full astern settles at this fraction of the top speed: a hull backs slower than it goes
    /// ahead (and a stern driven at full speed digs itself under).
    float asternSpeedFraction = 0.5f;
    float forwardInput = 0.0f;  // -1..1
    float sidewaysInput = 0.0f;  // -1..1, positive turns the bow right
    /// The share of the body's drag a sea pushing the hull along may take off the thrust.
    static constexpr float kMostSeaPushShare = 0.5f;
    float avgRigidbodyDrag = 0.3f;  // the ship's average linear drag while sailing, 1/s
    float currentSpeedMps = 0.0f;
    float currentSpeedKmh = 0.0f;
    float precalculatedforce = 0.0f;  // N at full throttle against avgRigidbodyDrag; steering uses it
    glm::vec3 curForwardForce{0.0f};
    glm::vec3 curSidewaysForce{0.0f};
    float maxBoostTime = 20.0f;  // s
    float boostTimeLeft = 0.0f;  // s

    void awake() override;
    void fixedUpdate() override;

    /// Stores the top speed and sizes the full-throttle thrust for it: in every 0.02 s step the
    /// body gains the step's acceleration, then its velocity shrinks by (1 - drag * 0.02).
    void SetNewTopspeed(float speedKmh);
    /// N at full throttle that holds the top speed (ahead, or its astern fraction) against the
    /// body's drag now and the sea's learnt resistance.
    float fullThrottleThrust(bool astern = false) const;
    const SeaResistance& seaResistance() const { return seaResistance_; }
    void AddBoost(float nitroTime);
    bool HasBoost() const { return boostTimeLeft != 0.0f; }
    float BoostFillAmount() const { return boostTimeLeft / maxBoostTime; }
    /// 2 while boost lasts (using up `usedBoostTime` of it), else 1.
    float GetBoostMultiplier(float usedBoostTime);
    /// Designer's tool: samples the body's drag for 600 frames and reports the average.
    void DoSampleCountAvarageDrag();

private:
    tw::Sequence c_SampleDrag();
    /// Feeds this step's sea force on the hull into the learnt resistance.
    void learnSeaResistance(tw::Rigidbody& body, float step);

    SeaResistance seaResistance_;
};

}  // namespace tide
