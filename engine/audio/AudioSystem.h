#pragma once
// The sound of one engine: it owns the sound device, the clip library (the game's clips are
// synthesised, by the maker it gives, when the system is made) and the mixer, and keeps the engine's audio sources in
// step with them every frame: mixer changes reach every source, finished one-shots free their
// voices, and all sound holds while the engine is paused. A manual device is advanced by each
// frame's real time, so tests on a manual clock hear exactly as far as they stepped. Make it
// after the engine and destroy it before; the engine's AudioSource components find it through
// AudioSystem::of.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"

namespace tw {

class AudioSource;

struct AudioSystemOptions {
    AudioDeviceOptions device;
    int sampleRate = 44100;  // Hz of the synthesised clips
    ClipMaker makeClips;     // the game's clips; none: an empty library
    int oneShotVoices = 16;  // one-shots that may sound at once; the oldest gives way
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine, const AudioSystemOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system of this engine, or none.
    static AudioSystem* of(const Engine& engine);

    AudioDevice& device() { return device_; }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    ClipLibrary& clips() { return clips_; }
    /// The library's clip of that name, or none.
    std::shared_ptr<const AudioClip> clip(std::string_view name) const { return clips_.find(name); }

    tw::SystemSlot slot() const override { return tw::SystemSlot::Audio; }
    void beginFrame() override;
    void endFrame() override;

private:
    friend class AudioSource;
    struct OneShot {
        AudioDevice::Voice voice = 0;
        AudioSource* owner = nullptr;  // none while free
        float volumeScale = 1.0f;
        uint64_t startedAt = 0;  // play count when it started, so the oldest can give way
    };

    void enter(AudioSource& source);
    void leave(AudioSource& source);
    void playOneShot(AudioSource& owner, const AudioClip& clip, float volumeScale);
    void stopOneShots(const AudioSource& owner);
    bool oneShotPlaying(const AudioSource& owner) const;
    void applyOneShotLevels(const AudioSource& owner);

    Engine& engine_;
    AudioDevice device_;  // declared first of the parts: it outlives all that hold its voices
    ClipLibrary clips_;
    AudioMixer mixer_;
    uint64_t appliedMixerRevision_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<OneShot> oneShots_;
    uint64_t oneShotCount_ = 0;
};

}  // namespace tw
