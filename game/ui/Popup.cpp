/*
 * Fades popups in and out and settles which one a back press closes. Every popup is in a shared
 * list from construction to destruction, and the list is searched per engine. A popup counts as
 * taking the press while it is shown and also when that press has just closed it, so the outcome
 * does not hinge on which component updates first.
 */
#include "game/ui/Popup.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UiTweens.h"

namespace tide {
namespace {

std::vector<const Popup*>& popups() {
    static std::vector<const Popup*> all;
    return all;
}

}  // namespace

Popup::Popup() { popups().push_back(this); }

Popup::~Popup() { std::erase(popups(), this); }

bool Popup::takesBack(const tw::Engine& engine) {
    for (const Popup* popup : popups())
        if (&popup->engine() == &engine && (popup->shown_ || popup->closedByBack_.covers(engine))) return true;
    return false;
}

void Popup::lateUpdate() {
    if (!shown_) return;
    tw::InputSystem* input = tw::InputSystem::of(engine());
    if (!input || !input->buttonDown("SecondaryAction")) return;
    // The main menu lies over every popup; of two popups up, the first to hear it closes.
    if (MainMenu::takesBack(engine())) return;
    for (const Popup* other : popups())
        if (other != this && &other->engine() == &engine() && other->closedByBack_.covers(engine())) return;
    // DoHide clears shown_, so the press is recorded for takesBack and the other popups to see.
    closedByBack_.take(engine());
    DoHide();
}

void Popup::awake() {
    tw::ui::RectTransform::of(gameObject()).stretchToParent();
    if (!group()) tw::Log::warning("Popup has no canvas group to fade", this);
    // The call is virtual, so a derived popup's override runs during awake as well.
    DoHideInstant();
}

tw::ui::CanvasGroup* Popup::group() {
    if (!canvasGroup) canvasGroup = getComponent<tw::ui::CanvasGroup>();
    return canvasGroup.get();
}

// Uses the group unchecked; callers must have made sure that there is one.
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
    shown_ = true;
}

void Popup::DoHide() {
    if (!group()) return;
    fade_.kill();
    fade_ = uitween::fadeAlpha(*group(), 0.0f, kFadeSeconds);
    setTakesPointer(false);
    // Cleared as the fade starts, so isShown is already false while the panel is still visible.
    shown_ = false;
}

void Popup::DoHideInstant() {
    if (!group()) return;
    fade_.kill();
    group()->alpha = 0.0f;
    setTakesPointer(false);
    shown_ = false;
}

}  // namespace tide
