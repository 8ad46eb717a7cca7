/*
 * Tracks which pointer holds a control and tints its graphic to match. Presses, switches and
 * enabling each end in refreshTint, which derives the tint afresh from the current state, and
 * lateUpdate repeats it every frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Once the hold is dropped, the pointer's later release no longer matches and passes through
    // unused.
    if (!on) pressedBy_ = kNotPressed;
    refreshTint();
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

RectTransform& Selectable::rectTransform() const { return RectTransform::of(gameObject()); }

void Selectable::onPointerDown(PointerEventData& eventData) {
    if (!isInteractable()) return;
    pressedBy_ = eventData.pointerId;
    eventData.use();
    refreshTint();
}

void Selectable::onPointerUp(PointerEventData& eventData) {
    // Another finger's release must not end this press.
    if (pressedBy_ != eventData.pointerId) return;
    pressedBy_ = kNotPressed;
    eventData.use();
    refreshTint();
}

void Selectable::awake() {
    // A graphic set beforehand is kept.
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    pressedBy_ = kNotPressed;
    refreshTint();
}

void Selectable::lateUpdate() { refreshTint(); }  // a canvas group above may have changed

void Selectable::refreshTint() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();  // an image added after the control
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!isInteractable())
        g->tint = colors.disabled;
    else if (isPressed())
        g->tint = colors.pressed;
    else
        g->tint = colors.normal;
}

}  // namespace tw::ui
