#pragma once
// The review prompt: first "do you like the game?"; a yes leads to the store rating, a no to the
// feedback mail. From its second showing on it offers to stop asking; rating, giving feedback or
// closing it with that ticked switches it off for good (saved).
#include <functional>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/ui/Popup.h"

namespace tw::ui {
class CanvasGroup;
class Toggle;
}  // namespace tw::ui

namespace tide {

class ReviewAppPopup : public Popup {
public:
    static constexpr float kGroupFadeSeconds = 0.7f;

    std::vector<tw::Ref<tw::ui::Toggle>> dontShowAgainToggles;
    tw::Ref<tw::ui::CanvasGroup> entryCanvasGroup;
    tw::Ref<tw::ui::CanvasGroup> likeCanvasGroup;
    tw::Ref<tw::ui::CanvasGroup> dontlikeCanvasGroup;

    void DoShow() override;
    void DoHide() override;
    void DoPressLikeApp();
    void DoPressDontLikeApp();
    void DoPressReviewApp();
    void DoPressFeedback();
    void ShowGroup(tw::ui::CanvasGroup* group);
    void HideGroup(tw::ui::CanvasGroup* group, bool instant, std::function<void()> onComplete);
    void DoSetUserRememberNotShowPopupAgain();
    bool GetIfUserDeniedpopup() const;

private:
    void switchGroup(tw::ui::CanvasGroup* to);
    tw::TweenHandle entryFade_, likeFade_, dontlikeFade_;
    tw::TweenHandle& fadeOf(tw::ui::CanvasGroup* group);
};

}  // namespace tide
