#include "game/ui/BackPress.h"

#include "engine/core/Engine.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Popup.h"

namespace tide {

void BackPress::take(const tw::Engine& engine) {
    frame_ = engine.time().frameCount;
    fixedTime_ = engine.time().fixedTime;
}

bool BackPress::covers(const tw::Engine& engine) const {
    if (fixedTime_ < 0.0) return false;
    const tw::Time& t = engine.time();
    if (t.frameCount == frame_) return true;
    // The first step after the press; half a step more for rounding of the summed step times.
    return t.inFixedStep && t.fixedTime <= fixedTime_ + tw::Time::fixedDeltaTime * 1.5;
}

bool backTakenByOverlay(const tw::Engine& engine) {
    return MainMenu::takesBack(engine) || Popup::takesBack(engine);
}

}  // namespace tide
