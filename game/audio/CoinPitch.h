#pragma once
// The coin-counting loop's pitch rule, shared by the money display and the delivery summary:
// amounts from minMaxCoinPitchValue.x to .y spread evenly over the pitches minMaxCoinPitch.x to
// .y (by default $10 plays at 0.75 and $600 at 1); amounts outside play at the nearer end.
#include <glm/vec2.hpp>

namespace tide {

struct CoinPitch {
    glm::vec2 minMaxCoinPitchValue{10.0f, 600.0f};  // $, the amounts the pitch range spreads over
    glm::vec2 minMaxCoinPitch{0.75f, 1.0f};         // playback speed factors

    /// $ per percent of the amount range, and pitch per percent of the pitch range.
    float singlePercentValue() const { return (minMaxCoinPitchValue.y - minMaxCoinPitchValue.x) / 100.0f; }
    float singlePercentPitchIncrease() const { return (minMaxCoinPitch.y - minMaxCoinPitch.x) / 100.0f; }

    /// The loop's pitch while counting up `amount`.
    float pitchFor(int amount) const;
};

}  // namespace tide
