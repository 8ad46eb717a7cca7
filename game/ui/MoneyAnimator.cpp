/*
 * Plays the money display's two animations as coroutines. A win runs on a fixed timeline: the
 * label flies at 0 s, the counter and coin loop start at 1 s, and loop and label are put away at 3
 * s. Label, counter and sound are each checked before use, so a missing one drops only its own
 * part.
 */
#include "game/ui/MoneyAnimator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "game/util/FloatExtensions.h"
#include "game/util/IncrementToNr.h"

namespace tide {
namespace {
constexpr const char* kCurrency = "$";
constexpr double kLabelLeadSeconds = 1.0;  // the label flies in before the count starts
constexpr double kCountSeconds = 2.0;      // the coin loop sounds while the counter counts
}  // namespace

// Only starts the count; nothing here waits for the counter to reach the sum.
tw::Sequence MoneyAnimator::AnimateScoreTo(int _toNr) {
    if (IncrementToNr* counter = toNrincrementer.get()) counter->GoToNumber(_toNr, kCurrency, nullptr);
    co_await tw::nextFrame();
}

tw::Sequence MoneyAnimator::IncreaseScore(int _toAdd, std::string reason) {
    // The sequence runs on the game manager, so this display may be gone after any wait.
    tw::Ref<MoneyAnimator> self(this);
    // Held for the whole sequence, so the end puts away this call's label even if a later call has
    // moved curIndex on.
    tw::Ref<tw::ui::Text> label;
    if (arr_tweeners.empty()) {
        tw::Log::warning("The money display has no labels to fly", this);
    } else {
        curIndex = ArrayHelpers::f_GetNextIndex(curIndex, static_cast<int>(arr_tweeners.size()));
        label = arr_tweeners[static_cast<size_t>(curIndex)];
    }
    if (tw::ui::Text* text = label.get()) {
        text->gameObject().setActive(true);
        std::string line = kCurrency;
        line += std::to_string(_toAdd);
        line += ' ';
        line += reason;
        text->setText(line);
        tw::TweenAnimation::playAll(text->gameObject());
    }
    co_await tw::waitSeconds(kLabelLeadSeconds);
    // Members are reached through `this`, so each wait needs this check before the next one is
    // touched.
    if (!self) co_return;

    if (IncrementToNr* counter = toNrincrementer.get()) counter->f_AddScore(_toAdd, kCurrency);
    if (tw::AudioSource* loop = coinloop.get()) {
        loop->setPitch(coinPitch.pitchFor(_toAdd));
        loop->play();
    }
    co_await tw::waitSeconds(kCountSeconds);
    if (!self) co_return;

    if (tw::AudioSource* loop = coinloop.get()) loop->stop();
    if (tw::ui::Text* text = label.get()) {
        tw::TweenAnimation::rewindAll(text->gameObject());
        text->gameObject().setActive(false);
    }
}

}  // namespace tide
