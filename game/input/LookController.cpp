/*
 * Keeps the look controls visible through a named delayed call that each turn restarts.
 */
#include "game/input/LookController.h"

namespace tide {

void LookController::SetLookTouched() {
    // Without this an earlier time-out would still fire and hide the controls too soon after the
    // latest turn.
    cancelInvoke("TimeOutTouched");
    invoke("TimeOutTouched", [this] { TimeOutTouched(); }, kShowSeconds);
    if (!menuOpen) SetMenuOpen();
    menuOpen = true;
}

void LookController::SetMenuOpen() {
    if (handleBoundary) handleBoundary->setEnabled(true);
    if (switchviewButton) switchviewButton->setActive(true);
}

void LookController::TimeOutTouched() {
    menuOpen = false;
    if (handleBoundary) handleBoundary->setEnabled(false);
    if (switchviewButton) switchviewButton->setActive(false);
}

}  // namespace tide
