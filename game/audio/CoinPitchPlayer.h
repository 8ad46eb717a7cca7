#pragma once
// Plays the coin-counting loop at a pitch that grows with the amount counted.
#include "engine/core/Component.h"
#include "game/audio/CoinPitch.h"

namespace tw {
class AudioSource;
}

namespace tide {

class CoinPitchPlayer : public tw::Component {
public:
    tw::Ref<tw::AudioSource> coinloop;
    CoinPitch coinPitch;

    void onDisable() override;
    /// Plays the loop at the amount's pitch and stops it `seconds` later.
    void DoPlayPitch(int toAdd, float seconds);
    void DoStopPlaying();
};

}  // namespace tide
