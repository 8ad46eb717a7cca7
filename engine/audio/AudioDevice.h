#pragma once
// The game's connection to a sound output through OpenAL: one device and its context, the
// device's copies of the clips, and voices (OpenAL sources) that play them. When no device can
// be opened the game runs on without sound: a warning is logged once and every call does
// nothing (voices are 0, nothing is ever playing).
//
// OpenAL chooses its backend once per process, when the first device opens; the Silent and
// WaveFile outputs steer that choice, so they only take effect on the first device a process
// opens (a different choice later is logged and the first one stays).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace tw {

enum class AudioOutput {
    Speakers,  // the system's sound output
    Silent,    // plays everything in real time and outputs nothing (headless runs)
    WaveFile,  // writes everything played to a wave file, finished when the device closes
    None,      // no device at all: every call does nothing
    Manual,    // outputs nothing and plays only as far as advance() says: an exact clock (tests)
};

struct AudioDeviceOptions {
    AudioOutput output = AudioOutput::Speakers;
    std::string waveFile;  // for AudioOutput::WaveFile; overwritten without asking
};

class AudioDevice {
public:
    using Voice = uint32_t;  // 0 is no voice

    explicit AudioDevice(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const;
    /// The output asked for (an output that failed to open still reports what was asked).
    AudioOutput output() const { return output_; }
    /// The device's own name, empty when closed.
    const std::string& name() const { return name_; }

    /// Makes the device's copy of a clip now, so playing it later allocates nothing.
    void preload(const AudioClip& clip);

    /// A voice that plays without position (the game's sounds are not placed in space).
    /// 0 when closed or when the device has no more voices (logged).
    Voice createVoice();
    void destroyVoice(Voice voice);

    /// Stops the voice and gives it this clip to play (uploading the clip on first use).
    void setClip(Voice voice, const AudioClip& clip);
    void clearClip(Voice voice);
    /// Starts from the beginning, also when already playing.
    void play(Voice voice);
    void stop(Voice voice);
    bool isPlaying(Voice voice) const;
    /// Linear gain, 0 silent, 1 the clip's own level, up to 10.
    void setGain(Voice voice, float gain);
    float gain(Voice voice) const;
    /// Playback speed factor (1 the clip's own pitch); negative values play as 0.
    void setPitch(Voice voice, float pitch);
    float pitch(Voice voice) const;
    void setLooping(Voice voice, bool loop);
    /// Seconds into the clip being played.
    double position(Voice voice) const;
    void setPosition(Voice voice, double seconds);

    /// Holds all output, and every voice where it is, while the game is in the background.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    /// Manual output: plays the next `seconds` of sound now (in whole samples; the rest is
    /// carried to the next call). Nothing moves while paused. Other outputs run on their own.
    void advance(double seconds);

private:
    struct Impl;
    bool makeCurrent() const;

    std::unique_ptr<Impl> impl_;
    AudioOutput output_;
    std::string name_;
    bool paused_ = false;
};

}  // namespace tw
