#pragma once
// Turns the controller's engine inputs into thrust and steering. The thrust for full throttle
// is sized so that the ship settles at its top speed.
#include "engine/core/Component.h"

namespace tide {

class BoatEngine : public tw::Component {
public:
    float topspeedKmh = 15.0f;
    float forwardInput = 0.0f;
    float sidewaysInput = 0.0f;
    float avgRigidbodyDrag = 0.3f;  // the ship's average linear drag while sailing
    float precalculatedforce = 0.0f;  // N of thrust at full throttle
    float mass = 1.0f;  // kg; the rigid body's mass once the ship has one

    /// Stores the top speed and sizes the full-throttle thrust for it: in every 0.02 s step the
    /// body gains the step's acceleration, then its velocity shrinks by (1 - drag * 0.02).
    void SetNewTopspeed(float speedKmh);
};

}  // namespace tide
