#include "game/audio/CoinPitchPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace tide {
namespace {
constexpr const char* kStop = "DoStopPlaying";
}

void CoinPitchPlayer::start() {
    singlePercentValue = (minMaxCoinPitchValue.y - minMaxCoinPitchValue.x) / 100.0f;
    singlePercentPitchIncrease = (minMaxCoinPitch.y - minMaxCoinPitch.x) / 100.0f;
}

void CoinPitchPlayer::onDisable() {
    cancelAllInvokes();
    DoStopPlaying();
}

void CoinPitchPlayer::DoPlayPitch(int toAdd, float seconds) {
    cancelInvoke(kStop);
    float pitch = minMaxCoinPitch.x + static_cast<float>(toAdd) / singlePercentValue * singlePercentPitchIncrease;
    if (coinloop) {
        coinloop->setPitch(std::clamp(pitch, minMaxCoinPitch.x, minMaxCoinPitch.y));
        coinloop->play();
    }
    invoke(kStop, [this] { DoStopPlaying(); }, seconds);
}

void CoinPitchPlayer::DoStopPlaying() {
    cancelInvoke(kStop);
    if (coinloop) coinloop->stop();
}

}  // namespace tide
