/*
 * Hears the crane only while enabled, and turns each reported value into starting or stopping the
 * source and setting its volume.
 */
#include "game/hold/CraneSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/hold/Crane.h"

namespace tide {

void CraneSoundController::onEnable() {
    if (crane) crane->OnCraneSpeedChange.add(tw::Handler<float>::bind(this, &CraneSoundController::PlayOnSpeedChange));
}

void CraneSoundController::onDisable() {
    if (crane)
        crane->OnCraneSpeedChange.remove(tw::Handler<float>::bind(this, &CraneSoundController::PlayOnSpeedChange));
    // Once unsubscribed, the closing 0 would no longer arrive to silence it.
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
}

void CraneSoundController::PlayOnSpeedChange(float speed) {
    if (!audioSource) return;
    const bool playing = audioSource->isPlaying();
    if (speed != 0.0f && !playing) audioSource->play();
    if (speed == 0.0f && playing) audioSource->stop();
    const float moveSpeed = crane ? std::max(crane->moveSpeed, 1e-4f) : 1.0f;
    // The value is metres from the move's start: at a moveSpeed of 14, 7 m gives 0.5.
    audioSource->setVolume(std::clamp(speed / moveSpeed, volumeRange.Min, volumeRange.Max));
}

}  // namespace tide
