#pragma once
// The coin-counting loop's pitch rule, shared by the money display and the delivery summary.
// The pitch rises from minMaxCoinPitch.x by singlePercentPitchIncrease for every
// singlePercentValue dollars counted, up to minMaxCoinPitch.y. The amount is not offset by
// minMaxCoinPitchValue.x, so by default $100 plays at about 0.7924 and $590 or more at 1.
#include <glm/vec2.hpp>

namespace tide {

struct CoinPitch {
    glm::vec2 minMaxCoinPitchValue{10.0f, 600.0f};  // $, the span of amounts the pitch range covers
    glm::vec2 minMaxCoinPitch{0.75f, 1.0f};         // playback speed factors

    /// $ per percent of the amount span, and pitch per percent of the pitch range.
    float singlePercentValue() const { return (minMaxCoinPitchValue.y - minMaxCoinPitchValue.x) / 100.0f; }
    float singlePercentPitchIncrease() const { return (minMaxCoinPitch.y - minMaxCoinPitch.x) / 100.0f; }

    /// The loop's pitch while counting up `amount`.
    float pitchFor(int amount) const;
};

}  // namespace tide
