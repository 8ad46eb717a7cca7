#pragma once
// Turns the controller's engine inputs into forces on the ship's rigid body every physics step:
// thrust at the centre of mass, sized so that the ship settles at its top speed, doubled while
// nitro lasts, and a steering force at the engine's own position (aft of the centre of mass).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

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
    float forwardInput = 0.0f;  // -1..1
    float sidewaysInput = 0.0f;  // -1..1, positive turns the bow right
    float avgRigidbodyDrag = 0.3f;  // the ship's average linear drag while sailing, 1/s
    float currentSpeedMps = 0.0f;
    float currentSpeedKmh = 0.0f;
    float precalculatedforce = 0.0f;  // N of thrust at full throttle
    glm::vec3 curForwardForce{0.0f};
    glm::vec3 curSidewaysForce{0.0f};
    float maxBoostTime = 20.0f;  // s
    float boostTimeLeft = 0.0f;  // s

    void awake() override;
    void fixedUpdate() override;

    /// Stores the top speed and sizes the full-throttle thrust for it: in every 0.02 s step the
    /// body gains the step's acceleration, then its velocity shrinks by (1 - drag * 0.02).
    void SetNewTopspeed(float speedKmh);
    void AddBoost(float nitroTime);
    bool HasBoost() const { return boostTimeLeft != 0.0f; }
    float BoostFillAmount() const { return boostTimeLeft / maxBoostTime; }
    /// 2 while boost lasts (using up `usedBoostTime` of it), else 1.
    float GetBoostMultiplier(float usedBoostTime);
    /// Designer's tool: samples the body's drag for 600 frames and reports the average.
    void DoSampleCountAvarageDrag();

private:
    tw::Sequence c_SampleDrag();
};

}  // namespace tide
