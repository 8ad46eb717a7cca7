/*
 * Counts a label towards targetScore in a sequence on this component. f_AddScore and GoToNumber
 * set the target and go through startCount, which starts the sequence or, for an inactive label,
 * jumps straight to the end. All running counts write the same currentScore.
 */
#include "game/util/IncrementToNr.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace tide {

void IncrementToNr::f_AddScore(int toAdd, std::string_view prefixCurrencySymbol) {
    // Adds to the target, not to the number shown, so a call in mid-count loses nothing: 20 added
    // while counting from 100 to 150 ends at 170.
    targetScore += toAdd;
    startCount(targetScore, prefixCurrencySymbol, nullptr);
}

void IncrementToNr::GoToNumber(int Nr, std::string_view prefixCurrencySymbol, std::function<void()> onComplete) {
    targetScore = Nr;
    startCount(Nr, prefixCurrencySymbol, std::move(onComplete));
}

void IncrementToNr::SetScore(int Nr, std::string_view prefixCurrencySymbol) {
    currentScore = targetScore = Nr;
    writeLabel(prefixCurrencySymbol);
}

void IncrementToNr::onDisable() {
    if (currentScore == targetScore) return;
    currentScore = targetScore;
    writeLabel(prefix_);
}

void IncrementToNr::startCount(int target, std::string_view prefix, std::function<void()> onComplete) {
    prefix_.assign(prefix);
    if (gameObject().activeInHierarchy() && !gameObject().isDestroyPending()) {
        // The prefix is copied because the sequence outlives the caller's string view.
        startSequence(c_IncrementToNr(target, std::string(prefix), std::move(onComplete)));
        return;
    }
    // A hidden label runs no frames: it shows the target as soon as it is seen again.
    currentScore = target;
    writeLabel(prefix);
    if (onComplete) onComplete();
}

tw::Sequence IncrementToNr::c_IncrementToNr(int target, std::string prefixCurrencySymbol,
                                            std::function<void()> onComplete) {
    const int start = currentScore;
    double elapsed = 0.0;
    while (elapsed < duration) {
        // From 0 to 1000 over 2 s, the number is 250 after 0.5 s.
        currentScore = static_cast<int>(start + (target - start) * elapsed / duration);  // towards zero
        co_await tw::endOfFrame();
        writeLabel(prefixCurrencySymbol);
        elapsed += engine().time().deltaTime;
    }
    // The loop stops short of the target, so it is set exactly here; a duration of zero comes
    // straight to this line.
    currentScore = target;
    writeLabel(prefixCurrencySymbol);
    if (onComplete) onComplete();
}

void IncrementToNr::writeLabel(std::string_view prefix) {
    tw::ui::Text* label = txt_el.get();
    if (!label) return;
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, currentScore);
    label_.assign(prefix);
    label_.append(digits, end);
    label->setText(label_);
}

}  // namespace tide
