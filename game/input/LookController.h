#pragma once
// Shows the look controls (an image marking the handle's reach and the camera view switch button)
// while the boat's camera is being turned and for 3 seconds of game time after the last turn.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace tide {

class LookController : public tw::Component {
public:
    static constexpr float kShowSeconds = 3.0f;  // s of game time after the last turn

    tw::Ref<tw::ui::Image> handleBoundary;
    tw::Ref<tw::GameObject> switchviewButton;
    bool menuOpen = false;

    /// A turn input: (re)starts the time-out and shows the controls if they are hidden.
    void SetLookTouched();
    void SetMenuOpen();
    void TimeOutTouched();
};

}  // namespace tide
