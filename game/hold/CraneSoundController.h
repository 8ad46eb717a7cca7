#pragma once
// The crane's motor: it starts when a move sets off, follows the move's progress in volume
// (never below `volumeRange.Min` while it runs) and stops when the move ends.
#include "engine/core/Component.h"
#include "game/util/Range.h"

namespace tw {
class AudioSource;
}

namespace tide {

class Crane;

class CraneSoundController : public tw::Component {
public:
    tw::Ref<tw::AudioSource> audioSource;
    Range volumeRange{0.3f, 1.0f};
    tw::Ref<Crane> crane;

    /// Listener of the crane's OnCraneSpeedChange.
    void PlayOnSpeedChange(float speed);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    tw::Ref<Crane> listening_;  // the crane heard, from the first enabling
};

}  // namespace tide
