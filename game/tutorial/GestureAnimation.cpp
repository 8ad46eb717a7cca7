/*
 * Turns elapsed time into a repeating dot offset.
 */
#include "game/tutorial/GestureAnimation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace tide {

glm::vec2 GestureAnimation::offsetAt(float seconds) const {
    // A period of 0 or less leaves the dot in the middle.
    const float phase = period > 0.0f ? std::fmod(seconds, period) / period : 0.0f;
    // With the defaults, 0.3 s is phase 0.25: 27.5 units one way, or the full 110 when swinging.
    const float along = bothWays ? std::sin(phase * glm::two_pi<float>()) : phase;
    return direction * (travel * along);
}

void GestureAnimation::lateUpdate() {
    elapsed_ += static_cast<float>(engine().time().deltaTime);
    if (dot) dot->setAnchoredPosition(offsetAt(elapsed_));
}

}  // namespace tide
