/*
 * Turns an input into a pitch by clamped linear interpolation.
 */
#include "game/audio/AudioSourcePitcher.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"

namespace tide {

void AudioSourcePitcher::ChangePitchOnInput(float newInput, float pitchRangeExtension) {
    if (!audioSource) return;
    // With inputRange (3, 4), length 5, an input of 2.5 gives 0.5, halfway between the lowest
    // pitch and the extended highest.
    float fraction = std::clamp(newInput / glm::length(inputRange), 0.0f, 1.0f);
    float high = pitchRange.y + pitchRangeExtension;
    audioSource->setPitch(pitchRange.x + (high - pitchRange.x) * fraction);
}

}  // namespace tide
