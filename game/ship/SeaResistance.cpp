/*
 * Fits drag as the ratio of two fading means, deceleration times speed over speed squared, which
 * `addStep` updates with one shared weight.
 */
#include "game/ship/SeaResistance.h"

#include <algorithm>
#include <cmath>

namespace tide {

void SeaResistance::addStep(float forceAlongHeading, float speedAlongHeading, float mass, float dt) {
    if (mass <= 0.0f || dt <= 0.0f || std::abs(speedAlongHeading) < kLearningSpeed) return;
    // 0.02 s steps with a 10 s memory weigh 0.002 each.
    const double fade = std::min(1.0, double(dt) / std::max(double(memorySeconds), double(dt)));
    const double deceleration = -double(forceAlongHeading) / mass;  // m/s², positive against ahead
    const double speed = speedAlongHeading;
    // Astern both factors change sign, so resistance still counts positive: 2 m/s² at 4 m/s adds 8
    // against 16, a drag of 0.5.
    decelerationTimesSpeed_ += fade * (deceleration * speed - decelerationTimesSpeed_);
    speedSquared_ += fade * (speed * speed - speedSquared_);
}

float SeaResistance::drag() const {
    constexpr double kMovingSquared = 1e-4;  // (0.01 m/s)²: below it nothing was learnt yet
    if (speedSquared_ < kMovingSquared) return 0.0f;
    return std::clamp(static_cast<float>(decelerationTimesSpeed_ / speedSquared_), -maxDrag, maxDrag);
}

void SeaResistance::reset() {
    decelerationTimesSpeed_ = 0.0;
    speedSquared_ = 0.0;
}

}  // namespace tide
