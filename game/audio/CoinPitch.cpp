/*
 * Maps a dollar amount to playback speed along a straight line, clamped to both ends, so small or
 * negative amounts give minMaxCoinPitch.x.
 */
#include "game/audio/CoinPitch.h"

#include <algorithm>

namespace tide {

float CoinPitch::pitchFor(int amount) const {
    const float perPercent = singlePercentValue();
    if (perPercent <= 0.0f) return minMaxCoinPitch.x;  // an empty amount span: no rise
    const float percent = static_cast<float>(amount) / perPercent;
    return std::clamp(minMaxCoinPitch.x + percent * singlePercentPitchIncrease(), minMaxCoinPitch.x, minMaxCoinPitch.y);
}

}  // namespace tide
