#pragma once
// Turns a pickup's model slowly about the vertical, so it catches the eye on the water.
#include "engine/core/Component.h"

namespace tide {

class PickupSpin : public tw::Component {
public:
    float degreesPerSecond = 90.0f;

    void update() override;
};

}  // namespace tide
