#pragma once
// A number label that counts to a target over `duration` seconds, one step per frame, written
// with a currency prefix ("$1250"). Counts do not cancel each other: a new one starts from the
// number shown and runs beside any older one, and the label settles on the target of the count
// that ends last.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace tw::ui {
class Text;
}

namespace tide {

class IncrementToNr : public tw::Component {
public:
    float duration = 2.0f;  // s
    tw::Ref<tw::ui::Text> txt_el;
    int currentScore = 0;
    int targetScore = 0;

    /// Adds to the target and counts there, without a completion callback.
    void f_AddScore(int toAdd, std::string_view prefixCurrencySymbol);
    /// Counts to `Nr`; `onComplete` (may be empty) runs when the count has arrived.
    void GoToNumber(int Nr, std::string_view prefixCurrencySymbol, std::function<void()> onComplete);
    /// Shows `Nr` at once.
    void SetScore(int Nr, std::string_view prefixCurrencySymbol);
    /// The count itself; the callers above start it on this component.
    tw::Sequence c_IncrementToNr(int target, std::string prefixCurrencySymbol, std::function<void()> onComplete);

    /// Hiding the label stops its counts; it shows the target, not the number it stopped at.
    void onDisable() override;

private:
    void startCount(int target, std::string_view prefix, std::function<void()> onComplete);
    void writeLabel(std::string_view prefix);

    std::string label_;   // reused every frame of a count
    std::string prefix_;  // of the latest count, for settling when hidden
};

}  // namespace tide
