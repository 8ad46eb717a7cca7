/*
 * Moves a panel between shown and hidden by fading its canvas group, with one stored handle for
 * the current fade. The pointer switches when the fade starts, not when it ends. Without a group,
 * showing and hiding do nothing.
 */
#include "game/ui/Popup.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

namespace tide {

void Popup::awake() {
    tw::ui::RectTransform::of(gameObject()).stretchToParent();
    if (!group()) tw::Log::warning("Popup has no canvas group to fade", this);
    DoHideInstant();
}

tw::ui::CanvasGroup* Popup::group() {
    if (!canvasGroup) canvasGroup = getComponent<tw::ui::CanvasGroup>();
    return canvasGroup.get();
}

// Uses the group unchecked, so callers must have made sure that there is one.
void Popup::setTakesPointer(bool on) {
    tw::ui::CanvasGroup* g = group();
    g->blocksRaycasts = on;
    g->interactable = on;
}

void Popup::DoShow() {
    if (!group()) return;
    fade_.kill();  // a fade still running from a hide would fight this one
    fade_ = uitween::fadeAlpha(*group(), 1.0f, kFadeSeconds);
    setTakesPointer(true);
}

void Popup::DoHide() {
    if (!group()) return;
    fade_.kill();
    fade_ = uitween::fadeAlpha(*group(), 0.0f, kFadeSeconds);
    setTakesPointer(false);
}

void Popup::DoHideInstant() {
    if (!group()) return;
    // A fade left running would write over the alpha set next.
    fade_.kill();
    group()->alpha = 0.0f;
    setTakesPointer(false);
}

}  // namespace tide
