#pragma once
// The crane page the port menu's crane pages share: its exit button, the detach and rotate
// buttons shown while a container hangs on the crane, and the camera turn control; plus the
// crane requests those pages make.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace tw::ui {
class Text;
}

namespace tide {

class Crane;

struct CranePage {
    tw::Ref<tw::GameObject> craneControlPage;
    tw::Ref<tw::GameObject> craneExitButton;
    tw::Ref<tw::GameObject> detachButton;
    tw::Ref<tw::GameObject> rotateRightButton;
    tw::Ref<tw::GameObject> rotateLeftButton;
    tw::Ref<tw::GameObject> craneCameraRotationButton;
    /// One line at the top telling what to do now: pick a container, or place the one carried.
    tw::Ref<tw::ui::Text> craneHint;
    std::string pickHint;
    std::string placeHint;

    void showPage(bool shown) const { show(craneControlPage, shown); }
    void showExitButton(bool shown) const { show(craneExitButton, shown); }
    /// The detach, rotate right and rotate left buttons.
    void showPlacingButtons(bool shown) const {
        show(detachButton, shown);
        show(rotateRightButton, shown);
        show(rotateLeftButton, shown);
    }
    void showHint(bool placing) const;
    static void show(const tw::Ref<tw::GameObject>& object, bool shown) {
        if (object) object->setActive(shown);
    }
};

/// Sends the crane to `place` (its position and rotation) with at least `minClearance` metres
/// over what lies below, up to 100 m; a blocking move refuses input until it arrives.
void moveCraneAbove(Crane* crane, const tw::GameObject* place, float minClearance = 0.0f, bool blocking = false,
                    std::function<void()> onArrival = nullptr);

}  // namespace tide
