#pragma once
// Gives an interface button its click sounds: "buttondown" when pressed and "buttonup" when
// released, each only while the button responds, so a disabled button stays silent.
#include "engine/core/Component.h"

namespace tw::ui {
class Button;
struct PointerEventData;
}  // namespace tw::ui

namespace tide {

class ButtonClickSounds : public tw::Component {
public:
    tw::Ref<tw::ui::Button> myButton;  // the button on the same object

    void onEnable() override;
    void onDisable() override;

private:
    void pressed(tw::ui::PointerEventData& eventData);
    void released(tw::ui::PointerEventData& eventData);

    tw::Ref<tw::ui::Button> listenedTo_;
};

}  // namespace tide
