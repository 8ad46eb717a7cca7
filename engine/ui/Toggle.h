#pragma once
// An on/off switch: a click flips it; every change raises onValueChanged with the new state.
// Its graphic (the check mark) is shown while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tw::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEventData& eventData) override;
    void onEnable() override;

private:
    void refreshGraphic();
    bool isOn_ = false;
};

}  // namespace tw::ui
