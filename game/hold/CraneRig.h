#pragma once
// Keeps the crane's steel in line with its hook every frame: the jib slews towards the hook, the
// trolley runs out along the jib to above it, and the cable hangs from the trolley to the hook.
#include "engine/core/Component.h"

namespace tide {

class CraneRig : public tw::Component {
public:
    tw::Ref<tw::GameObject> slewing;  // turns about the tower's axis, the jib along its +z
    tw::Ref<tw::GameObject> trolley;
    tw::Ref<tw::GameObject> cable;    // a unit-long cable along y, scaled to length
    tw::Ref<tw::GameObject> hook;
    float jibLength = 70.0f;   // m
    float minReach = 4.0f;     // m, the trolley's innermost place
    float hookTop = 1.6f;      // m from the hook's origin up to where the cable holds it

    void lateUpdate() override;
};

}  // namespace tide
