#pragma once
// A sound held in memory: mono 16-bit PCM at one sample rate, with the name the game looks it
// up by and a hint whether it is made to loop without a seam. Clips are immutable once made and
// shared between the sources that play them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tw {

class AudioClip {
public:
    /// `sampleRate` in Hz; a rate that is not positive is logged and replaced by 44100.
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, bool loop = false);
    /// From float samples in [-1, 1]; values outside are clipped.
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, std::span<const float> samples,
                                                      int sampleRate, bool loop = false);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    std::span<const int16_t> samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    size_t frameCount() const { return samples_.size(); }
    /// Seconds.
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    /// Made to loop: its last sample runs on into its first without a click.
    bool loop() const { return loop_; }
    /// Unique in the process; the audio device keys its uploaded copies by it.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
    bool loop_;
    uint64_t id_;
};

}  // namespace tw
