#pragma once
// A full-screen page that fades in or out through its canvas group. A fade always starts from
// the other state's end (a shown view asked to show again blinks from transparent) and the page
// takes the pointer only once it has faded in. The order summaries are made of these.
#include <functional>

#include "engine/core/Component.h"

namespace tw::ui {
class CanvasGroup;
}

namespace tide {

class ScreenView : public tw::Component {
public:
    static constexpr float kFadeSeconds = 0.7f;

    /// The group it fades; the one on its own object unless set.
    tw::Ref<tw::ui::CanvasGroup> canvasGroup;

    void awake() override;

    /// Fades from 0 to 1, then takes the pointer and calls `_onComplete` (may be empty).
    void DoShow(std::function<void()> _onComplete = nullptr);
    /// Fades from 1 to 0, then lets the pointer through and calls `_onComplete` (may be empty).
    void DoHide(std::function<void()> _onComplete = nullptr);
    /// Stops taking the pointer at once, for a page on its way out under the next one.
    void LetPointerThrough();

private:
    tw::ui::CanvasGroup* group();
    void fade(bool show, std::function<void()> onComplete);
};

}  // namespace tide
