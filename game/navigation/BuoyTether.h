#pragma once
// A buoy floating on its mooring: a light body a passing hull shoves aside, pulled back to its
// anchor by the chain (a damped spring in the water's plane), upright and at its height. At
// rest over the anchor it sleeps until something strikes it.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/navigation/ObstacleLayout.h"

namespace tw {
class Rigidbody;
}

namespace tide {

class BuoyTether : public tw::Component {
public:
    tw::Ref<tw::Rigidbody> body;
    glm::vec3 anchor{0.0f};
    BuoyMooring mooring;

    void fixedUpdate() override;
};

}  // namespace tide
