#include "game/hold/CraneSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/hold/Crane.h"

namespace tide {

// Listening from the first enabling to the end: a crane switched off and on as it leaves and
// comes into view binds nothing anew; switched off, it does not hear.
void CraneSoundController::onEnable() {
    if (crane && !listening_) {
        crane->OnCraneSpeedChange.add(tw::Handler<float>::bind(this, &CraneSoundController::PlayOnSpeedChange));
        listening_ = crane;
    }
}

void CraneSoundController::onDisable() {
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
}

void CraneSoundController::onDestroy() {
    if (Crane* heard = listening_.get())
        heard->OnCraneSpeedChange.remove(tw::Handler<float>::bind(this, &CraneSoundController::PlayOnSpeedChange));
    listening_ = nullptr;
}

void CraneSoundController::PlayOnSpeedChange(float speed) {
    if (!audioSource || !isActiveAndEnabled()) return;
    const bool playing = audioSource->isPlaying();
    if (speed != 0.0f && !playing) audioSource->play();
    if (speed == 0.0f && playing) audioSource->stop();
    const float moveSpeed = crane ? std::max(crane->moveSpeed, 1e-4f) : 1.0f;
    audioSource->setVolume(std::clamp(speed / moveSpeed, volumeRange.Min, volumeRange.Max));
}

}  // namespace tide
