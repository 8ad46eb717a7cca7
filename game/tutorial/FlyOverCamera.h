#pragma once
// The overview camera of the tutorial's voyages: while its object is active it circles the
// target (a port) from high above, turning `turnDegrees` in `seconds` and looking down at it, so
// a new player sees where the voyage goes before taking the helm.
#include "engine/core/Component.h"

namespace tide {

class FlyOverCamera : public tw::Component {
public:
    tw::Ref<tw::GameObject> target;
    float radius = 160.0f;       // m from the target, across the water
    float height = 70.0f;        // m above it
    float turnDegrees = 90.0f;   // over the whole flight
    float seconds = 10.0f;

    void onEnable() override;
    void lateUpdate() override;

private:
    void place();
    float elapsed_ = 0.0f;  // s
};

}  // namespace tide
