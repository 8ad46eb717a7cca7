#pragma once
// A component that plays one clip at a time, unplaced in space, through the effects or the music
// group of the mixer. The level it plays at is its volume times its group's gain, and follows
// the mixer as it changes. It stops when its object is deactivated or destroyed. A source plays
// through the AudioSystem of its engine; without one (or without a sound device) every call
// does nothing and it never reports playing.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace tw {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// Changing the clip stops what is playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    /// 0 silent to 1 full; clamped.
    void setVolume(float volume);
    float volume() const { return volume_; }
    /// Playback speed factor, 1 the clip's own pitch; below 0 plays as 0 (held still).
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setGroup(AudioGroup group);
    AudioGroup group() const { return group_; }
    /// Starts the clip each time the source becomes active and enabled.
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    bool playOnAwake() const { return playOnAwake_; }

    /// Starts the clip from its beginning, also when it is already playing (one voice per source).
    void play();
    /// Stops the clip and every one-shot of this source.
    void stop();
    /// The clip or a one-shot of this source is sounding; turns false once a clip that does not
    /// loop has played to its end.
    bool isPlaying() const;
    /// Plays `clip` once over whatever the source plays, at volume × volumeScale, without
    /// interrupting it; several one-shots may overlap.
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    /// Seconds into the clip.
    double time() const;
    void setTime(double seconds);

    /// The linear gain the clip plays at: volume × the group's gain.
    float effectiveGain() const;
    /// The device voice the clip plays on: 0 before the first play and without a device.
    AudioDevice::Voice voiceHandle() const { return voice_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    /// The engine's audio system, found (and this source entered with it) on first use.
    AudioSystem* system();
    /// Makes the voice on first use; 0 without a device.
    AudioDevice::Voice voice();
    /// Re-applies gain and pitch to the voice and the one-shots.
    void applyLevels();
    /// The audio system is going away: forget it and its voices.
    void detach();
    void release();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    AudioGroup group_ = AudioGroup::Fx;
    bool playOnAwake_ = false;

    AudioSystem* system_ = nullptr;
    AudioDevice::Voice voice_ = 0;
    uint64_t boundClip_ = 0;  // id of the clip the voice holds, 0 for none
};

}  // namespace tw
