#pragma once
// The money display: when money is won, a label with the amount and its reason flies in from a
// small pool, then the counter counts the money up while the coin loop plays at a pitch that
// grows with the amount; when money is spent or loaded, the counter just counts to the new sum.
// The game manager runs both animations as step sequences on itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/CoinPitch.h"

namespace tw {
class AudioSource;
}
namespace tw::ui {
class Text;
}

namespace tide {

class IncrementToNr;

class MoneyAnimator : public tw::Component {
public:
    /// The flying labels; each object carries the label's TweenAnimations.
    std::vector<tw::Ref<tw::ui::Text>> arr_tweeners;
    int curIndex = 0;  // the pool slot used last
    tw::Ref<IncrementToNr> toNrincrementer;
    tw::Ref<tw::AudioSource> coinloop;
    CoinPitch coinPitch;  // the same rule as the delivery summary's coin loop

    /// Counts the display to `_toNr` and ends a frame later.
    tw::Sequence AnimateScoreTo(int _toNr);
    /// Flies "$<amount> <reason>" in, counts the amount up after 1 s with the coin loop, and
    /// puts the label away 3 s after the call.
    tw::Sequence IncreaseScore(int _toAdd, std::string reason);
};

}  // namespace tide
