#pragma once
// The money display: when money is won, a label with the amount and its reason flies in from a
// small pool, then the counter counts the money up while the coin loop plays at a pitch that
// grows with the amount; when money is spent or loaded, the counter just counts to the new sum.
// The game manager runs both animations as step sequences on itself.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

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
    glm::vec2 minMaxCoinPitchValue{10.0f, 600.0f};  // amounts the pitch range spreads over
    glm::vec2 minMaxCoinPitch{0.75f, 1.0f};
    float singlePercentValue = 0.0f;
    float singlePercentPitchIncrease = 0.0f;

    void start() override;

    /// Counts the display to `_toNr` and ends a frame later.
    tw::Sequence AnimateScoreTo(int _toNr);
    /// Flies "$<amount> <reason>" in, counts the amount up after 1 s with the coin loop, and
    /// puts the label away 3 s after the call.
    tw::Sequence IncreaseScore(int _toAdd, std::string reason);

    /// The coin loop's pitch for counting up `toAdd`.
    float coinPitchFor(int toAdd);

private:
    void computePitchSteps();
};

}  // namespace tide
