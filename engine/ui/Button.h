#pragma once
// A push button: a click (released over it after pressing it, without dragging) raises onClick;
// every press and release also raise onPress and onRelease. Not interactable, it does nothing
// and the pointer's events pass on to its parents. Controls derived from it (an action button
// that latches presses for the input router) override the handlers and call these.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tw::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Listeners wired by the scene run before those added at run time.
    SceneEvent onClick;
    Event<PointerEventData&> onPress;
    Event<PointerEventData&> onRelease;

    /// Clicks it from code, when interactable.
    void click();

    void onPointerDown(PointerEventData& eventData) override;
    void onPointerUp(PointerEventData& eventData) override;
    void onPointerClick(PointerEventData& eventData) override;
};

}  // namespace tw::ui
