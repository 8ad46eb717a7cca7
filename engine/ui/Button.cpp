/*
 * Turns pointer events into press, release and click notices; a press or click needs an
 * interactable button, a release only a press.
 */
#include "engine/ui/Button.h"

namespace tw::ui {

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerDown(PointerEventData& eventData) {
    if (!isInteractable()) return;
    Selectable::onPointerDown(eventData);
    onPress.raise(eventData);
}

void Button::onPointerUp(PointerEventData& eventData) {
    if (!isPressed()) return;  // pressed before it became non-interactable, or not at all
    Selectable::onPointerUp(eventData);
    onRelease.raise(eventData);
}

void Button::onPointerClick(PointerEventData& eventData) {
    if (!isInteractable()) return;
    // Marked as used, the click does not bubble on to a clickable parent.
    eventData.use();
    onClick.invoke();
}

}  // namespace tw::ui
