#pragma once
// Base of the controls the player presses: an interactable switch (which the canvas groups
// above can overrule) and a colour tint of its target graphic for its state — normal, pressed
// while a pointer holds it, disabled while it does not respond. The target graphic is the image
// on its own object unless one is set.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace tw::ui {

class Graphic;
class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        Color normal{1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    /// Interactable, enabled, and every canvas group above lets it be.
    bool isInteractable() const;
    bool isPressed() const { return pressedBy_ != kNotPressed; }

    RectTransform& rectTransform() const;

    /// Presses it when interactable and marks the event used.
    void onPointerDown(PointerEventData& eventData) override;
    void onPointerUp(PointerEventData& eventData) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

protected:
    /// Sets the target graphic's tint for the current state.
    void refreshTint();

private:
    static constexpr int kNotPressed = -1000;
    bool interactable_ = true;
    int pressedBy_ = kNotPressed;  // pointer id holding it
};

}  // namespace tw::ui
