/*
 * Turns sample data into clips: float input becomes 16-bit PCM first, then goes through the same
 * constructor as ready-made PCM, which settles the rate and draws the id.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

#include "engine/core/Log.h"

namespace tw {
namespace {
// Atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextClipId{1};
constexpr int kFallbackSampleRate = 44100;  // Hz
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, bool loop)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), loop_(loop),
      id_(g_nextClipId++) {
    // length() divides by the rate, so zero must not get through.
    if (sampleRate_ <= 0) {
        Log::warning("Audio clip '" + name_ + "' has no valid sample rate; using 44100 Hz");
        sampleRate_ = kFallbackSampleRate;
    }
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, std::span<const float> samples,
                                                      int sampleRate, bool loop) {
    std::vector<int16_t> pcm(samples.size());
    const float* in = samples.data();
    int16_t* out = pcm.data();
    const size_t n = pcm.size();
    for (size_t i = 0; i < n; ++i) {
        float s = in[i];
        // NaN would pass both comparisons of the clamp, and casting it to an integer is undefined.
        if (!(s == s)) s = 0.0f;  // NaN
        s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
        s *= 32767.0f;
        // The cast truncates towards zero, so adding half with the sample's sign rounds to
        // nearest: 0.5 gives 16383.5, then 16384. Full scale stays within ±32767.
        out[i] = static_cast<int16_t>(s + (s >= 0.0f ? 0.5f : -0.5f));
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), sampleRate, loop);
}

}  // namespace tw
