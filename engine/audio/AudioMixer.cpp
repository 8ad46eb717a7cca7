/*
 * Keeps one decibel level per group, set by parameter name and read back as a linear gain, with a
 * revision count that tells the audio system when to re-apply levels.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace tw {

int AudioMixer::parameterIndex(std::string_view name) {
    if (name == "fxvolume") return index(AudioGroup::Fx);
    if (name == "musicvolume") return index(AudioGroup::Music);
    return -1;
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    const int i = parameterIndex(name);
    if (i < 0) return false;
    if (std::isnan(decibels)) {
        Log::warning("Mixer parameter '" + std::string(name) + "' was given a value that is not a number");
        return false;
    }
    const float clamped = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    // Writing the same level again leaves the revision alone, so the sources are not updated for
    // nothing; 30 dB written twice is stored as 20 and counted once.
    if (clamped != decibels_[i]) {
        decibels_[i] = clamped;
        ++revision_;
    }
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float* decibels) const {
    assert(decibels);
    const int i = parameterIndex(name);
    if (i < 0) return false;
    *decibels = decibels_[i];
    return true;
}

float AudioMixer::gain(AudioGroup group) const { return decibelsToGain(decibels_[index(group)]); }

float AudioMixer::decibelsToGain(float decibels) {
    // The cut-off is exact silence, where the formula would still give 0.0001 at −80 dB; −20 dB
    // gives 0.1.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace tw
