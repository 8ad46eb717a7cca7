#pragma once
// Plays the coin-counting loop at a pitch that grows with the amount counted.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace tw {
class AudioSource;
}

namespace tide {

class CoinPitchPlayer : public tw::Component {
public:
    tw::Ref<tw::AudioSource> coinloop;
    glm::vec2 minMaxCoinPitchValue{10.0f, 600.0f};  // amounts the pitch range spreads over
    glm::vec2 minMaxCoinPitch{0.75f, 1.0f};
    float singlePercentValue = 0.0f;
    float singlePercentPitchIncrease = 0.0f;

    void start() override;
    void onDisable() override;
    /// Plays the loop at the amount's pitch and stops it `seconds` later.
    void DoPlayPitch(int toAdd, float seconds);
    void DoStopPlaying();
};

}  // namespace tide
