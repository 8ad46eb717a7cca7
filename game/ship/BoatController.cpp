#include "game/ship/BoatController.h"

namespace tide {

void BoatController::f_OnStartControl() {
    hasControl_ = true;
    d_OnControlchange.raise(true);
}

void BoatController::f_OnEndControl() {
    hasControl_ = false;
    d_OnControlchange.raise(false);
    forwardThrottle = 0.0f;
    sidewaysThrottle = 0.0f;
}

}  // namespace tide
