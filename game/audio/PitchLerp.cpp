/*
 * Polls the source each frame and acts only when its playing state changes: a start launches the
 * glide coroutine, a stop ends it.
 */
#include "game/audio/PitchLerp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace tide {

void PitchLerp::awake() {
    if (!audioSource) audioSource = getComponent<tw::AudioSource>();
}

void PitchLerp::update() {
    if (!audioSource) return;
    bool playing = audioSource->isPlaying();
    if (playing == audioSourceWasPlaying) return;
    if (glide_) stopSequence(glide_);
    glide_ = {};
    if (playing) glide_ = startSequence(glide());
    audioSourceWasPlaying = playing;
}

tw::Sequence PitchLerp::glide() {
    double elapsed = 0.0;
    while (elapsed < lerpTime) {
        if (audioSource)
            audioSource->setPitch(pitchRange.x + (pitchRange.y - pitchRange.x) * static_cast<float>(elapsed / lerpTime));
        elapsed += engine().time().deltaTime;
        co_await tw::nextFrame();
    }
    // Forgets the finished sequence, so the next change in update() has no old handle to stop.
    glide_ = {};
}

}  // namespace tide
