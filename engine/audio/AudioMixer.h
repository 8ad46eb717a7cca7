#pragma once
// The one mixer of the game: every source plays through the effects group or the music group,
// and each group's level is an exposed parameter in decibels of attenuation ("fxvolume",
// "musicvolume"): 0 dB plays at full level, negative is quieter, −80 dB and below is silent.
// The settings menu writes slider values straight into these parameters.
#include <cstdint>
#include <string_view>

namespace tw {

enum class AudioGroup { Fx, Music };

class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;  // at or below: silent
    static constexpr float kMaxDecibels = 20.0f;      // headroom above full level

    /// Sets an exposed parameter (dB, clamped to [−80, 20]). False, and nothing changes, for an
    /// unknown name or a value that is not a number.
    bool setFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter into `decibels`; false, leaving it untouched, for an unknown name.
    bool getFloat(std::string_view name, float* decibels) const;

    float decibels(AudioGroup group) const { return decibels_[index(group)]; }
    /// The group's level as a linear gain factor (1 at 0 dB, 0 when silent).
    float gain(AudioGroup group) const;
    static float decibelsToGain(float decibels);

    /// Grows with every change, so the audio system re-applies gains only when one happened.
    uint64_t revision() const { return revision_; }

private:
    static int index(AudioGroup group) { return group == AudioGroup::Fx ? 0 : 1; }
    static int parameterIndex(std::string_view name);

    float decibels_[2] = {0.0f, 0.0f};
    uint64_t revision_ = 0;
};

}  // namespace tw
