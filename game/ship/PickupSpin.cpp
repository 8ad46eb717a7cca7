/*
 * Scales the turn by the frame time, so 90 degrees per second makes a full turn in 4 s at any
 * frame rate.
 */
#include "game/ship/PickupSpin.h"

#include "engine/core/Engine.h"

namespace tide {

void PickupSpin::update() {
    transform().rotate({0.0f, degreesPerSecond * static_cast<float>(engine().time().deltaTime), 0.0f});
}

}  // namespace tide
