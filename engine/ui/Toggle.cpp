/*
 * Keeps the flag and its graphic in step: the flag is written first, then the graphic, and
 * setIsOn() raises the event last, so listeners find both already updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace tw::ui {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.raise(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshGraphic();
}

void Toggle::onPointerClick(PointerEventData& eventData) {
    if (!isInteractable()) return;
    eventData.use();
    setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    refreshGraphic();
}

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace tw::ui
