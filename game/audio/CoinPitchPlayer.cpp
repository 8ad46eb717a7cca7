/*
 * Starts the coin loop at a pitch set by the amount and books a delayed stop; a new play first
 * cancels the pending stop, which would otherwise cut it short.
 */
#include "game/audio/CoinPitchPlayer.h"

#include "engine/audio/AudioSource.h"

namespace tide {
namespace {
constexpr const char* kStop = "DoStopPlaying";
}

void CoinPitchPlayer::onDisable() {
    cancelAllInvokes();
    DoStopPlaying();
}

void CoinPitchPlayer::DoPlayPitch(int toAdd, float seconds) {
    cancelInvoke(kStop);
    if (coinloop) {
        coinloop->setPitch(coinPitch.pitchFor(toAdd));
        coinloop->play();
    }
    invoke(kStop, [this] { DoStopPlaying(); }, seconds);
}

void CoinPitchPlayer::DoStopPlaying() {
    cancelInvoke(kStop);
    if (coinloop) coinloop->stop();
}

}  // namespace tide
