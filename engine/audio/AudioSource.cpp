/*
 * Turns a component's settings into calls on a device voice that is made on the first play.
 * Settings changed before then are only stored, and play() sends them all; later changes go
 * straight to the voice and to the one-shots still sounding. Both the system pointer and the voice
 * are dropped together, on release or when the audio system goes away.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace tw {

AudioSource::~AudioSource() { release(); }

AudioSystem* AudioSource::system() {
    if (!system_) {
        system_ = AudioSystem::of(engine());
        // Entering puts the source on the list through which mixer changes reach it and through
        // which it is detached when the system is destroyed.
        if (system_) system_->enter(*this);
    }
    return system_;
}

AudioDevice::Voice AudioSource::voice() {
    // A voice is only made through system_, and detach() clears both, so a non-zero voice_ means
    // system_ can be used without a check.
    if (!voice_) {
        if (AudioSystem* s = system()) voice_ = s->device().createVoice();
    }
    return voice_;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip_ == clip) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    applyLevels();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : pitch;
    applyLevels();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) system_->device().setLooping(voice_, loop_);
}

void AudioSource::setGroup(AudioGroup group) {
    group_ = group;
    applyLevels();
}

float AudioSource::effectiveGain() const {
    // Looks the system up without entering it, as this is const. Volume 0.5 in a group at −20 dB
    // gives 0.05.
    const AudioSystem* s = system_ ? system_ : AudioSystem::of(engine());
    return s ? volume_ * s->mixer().gain(group_) : volume_;
}

void AudioSource::applyLevels() {
    if (!system_) return;
    // One-shots have voices of their own, so they are updated even when the source has none.
    if (voice_) {
        system_->device().setGain(voice_, effectiveGain());
        system_->device().setPitch(voice_, pitch_);
    }
    system_->applyOneShotLevels(*this);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("An audio source that is not active and enabled cannot play", this);
        return;
    }
    if (!clip_) {
        Log::warning("Audio source has no clip to play", this);
        return;
    }
    const AudioDevice::Voice v = voice();
    if (!v) return;
    AudioDevice& device = system_->device();
    // Binding is skipped while the voice already holds this clip; setClip() leaves the old one
    // bound until the next play.
    if (boundClip_ != clip_->id()) {
        device.setClip(v, *clip_);
        boundClip_ = clip_->id();
    }
    device.setLooping(v, loop_);
    device.setGain(v, effectiveGain());
    device.setPitch(v, pitch_);
    device.play(v);
}

void AudioSource::stop() {
    if (!system_) return;
    if (voice_) system_->device().stop(voice_);
    system_->stopOneShots(*this);
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    return (voice_ && system_->device().isPlaying(voice_)) || system_->oneShotPlaying(*this);
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::warning("An audio source that is not active and enabled cannot play", this);
        return;
    }
    if (!clip) {
        Log::warning("A one-shot was asked for without a clip", this);
        return;
    }
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    if (AudioSystem* s = system()) s->playOneShot(*this, *clip, scale);
}

double AudioSource::time() const { return voice_ ? system_->device().position(voice_) : 0.0; }

void AudioSource::setTime(double seconds) {
    if (voice_) system_->device().setPosition(voice_, seconds);
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { release(); }

// Runs from both onDestroy() and the destructor; the second call finds no system and returns.
// Detaching comes last because the steps before it need system_ and voice_.
void AudioSource::release() {
    if (!system_) return;
    stop();
    system_->device().destroyVoice(voice_);
    system_->leave(*this);
    detach();
}

void AudioSource::detach() {
    system_ = nullptr;
    voice_ = 0;
    boundClip_ = 0;
}

}  // namespace tw
