/*
 * Leads the player through three canvas groups. DoShow opens on the entry group, and the like and
 * dislike buttons go through switchGroup, which fades the entry group out and then the chosen one
 * in. The review and feedback buttons save the flag that stops the prompt and close it. Each group
 * has its own fade handle, so a new fade replaces the one still running.
 */
#include "game/engagement/ReviewAppPopup.h"

#include "engine/core/Log.h"
#include "engine/persist/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/UserFeedback.h"
#include "game/ui/UiTweens.h"

namespace tide {

bool ReviewAppPopup::GetIfUserDeniedpopup() const {
    GameState* state = GameState::instance();
    return state && state->data().dontshowReviewPopupSet;
}

void ReviewAppPopup::DoShow() {
    if (GetIfUserDeniedpopup()) {
        tw::Log::warning("Not showing review app popup. Check with GetifUserDeniedPopop() before opening this popup",
                         this);
        return;
    }
    tw::PreferenceStore& prefs = tw::Preferences::store();
    const bool seenBefore = prefs.getInt(PreferenceKeys::reviewPromptFirstTimeSeen, 0) == 1;
    for (auto& toggle : dontShowAgainToggles)
        if (toggle) toggle->gameObject().setActive(seenBefore);
    prefs.setInt(PreferenceKeys::reviewPromptFirstTimeSeen, 1);
    ShowGroup(entryCanvasGroup.get());
    // An earlier showing may have ended on either of these groups, so both are cleared without a
    // fade before the popup opens.
    HideGroup(likeCanvasGroup.get(), true, nullptr);
    HideGroup(dontlikeCanvasGroup.get(), true, nullptr);
    Popup::DoShow();
}

void ReviewAppPopup::DoHide() {
    for (auto& toggle : dontShowAgainToggles)
        if (toggle && toggle->isOn()) {
            DoSetUserRememberNotShowPopupAgain();
            // One ticked toggle is enough; going on could save the game again.
            break;
        }
    Popup::DoHide();
}

tw::TweenHandle& ReviewAppPopup::fadeOf(tw::ui::CanvasGroup* group) {
    if (group == likeCanvasGroup.get()) return likeFade_;
    if (group == dontlikeCanvasGroup.get()) return dontlikeFade_;
    // Any other group shares the entry handle, so a fourth group would need a handle of its own.
    return entryFade_;
}

void ReviewAppPopup::ShowGroup(tw::ui::CanvasGroup* group) {
    if (!group) return;
    group->interactable = true;
    group->blocksRaycasts = true;
    fadeOf(group).kill();
    fadeOf(group) = uitween::fadeAlpha(*group, 1.0f, kGroupFadeSeconds);
}

void ReviewAppPopup::HideGroup(tw::ui::CanvasGroup* group, bool instant, std::function<void()> onComplete) {
    if (!group) return;
    // Input goes off before the fade, so a second press during its 0.7 s cannot start another
    // switch.
    group->interactable = false;
    group->blocksRaycasts = false;
    fadeOf(group).kill();
    if (instant) {
        group->alpha = 0.0f;
        // An instant hide returns here, so onComplete is not called.
        return;
    }
    fadeOf(group) = uitween::fadeAlpha(*group, 0.0f, kGroupFadeSeconds);
    if (onComplete) fadeOf(group).onComplete(std::move(onComplete));
}

void ReviewAppPopup::switchGroup(tw::ui::CanvasGroup* to) {
    tw::Ref<tw::ui::CanvasGroup> target = to;
    tw::Ref<ReviewAppPopup> self = this;
    // This runs after the fade-out, when the popup or the group may be gone, hence the Refs and
    // the check. A full switch takes 0.7 s out plus 0.7 s in.
    HideGroup(entryCanvasGroup.get(), false, [self, target] {
        if (self && target) self->ShowGroup(target.get());
    });
}

void ReviewAppPopup::DoPressLikeApp() { switchGroup(likeCanvasGroup.get()); }

void ReviewAppPopup::DoPressDontLikeApp() { switchGroup(dontlikeCanvasGroup.get()); }

void ReviewAppPopup::DoPressReviewApp() {
    // Saved here because DoHide does so only when a toggle is ticked.
    DoSetUserRememberNotShowPopupAgain();
    UserFeedback::ReviewApp();
    DoHide();
}

void ReviewAppPopup::DoPressFeedback() {
    DoSetUserRememberNotShowPopupAgain();
    DoHide();
    UserFeedback::SendNativeEmailFeedback();
}

void ReviewAppPopup::DoSetUserRememberNotShowPopupAgain() {
    GameState* state = GameState::instance();
    if (!state) return;
    state->data().dontshowReviewPopupSet = true;
    state->SaveGame();
}

}  // namespace tide
