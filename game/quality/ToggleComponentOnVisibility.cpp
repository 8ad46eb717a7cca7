/*
 * Switches all the listed components off at the start, then on and off together as the object
 * enters and leaves view, until its destruction sets a flag that stops further switching off.
 */
#include "game/quality/ToggleComponentOnVisibility.h"

namespace tide {

void ToggleComponentOnVisibility::setAll(bool enabled) {
    for (auto& b : behaviours)
        if (b) b->setEnabled(enabled);
}

void ToggleComponentOnVisibility::awake() { setAll(false); }
void ToggleComponentOnVisibility::onBecameVisible() { setAll(true); }

void ToggleComponentOnVisibility::onBecameInvisible() {
    if (!sceneIsBeingUnloaded) setAll(false);
}

void ToggleComponentOnVisibility::onDestroy() { sceneIsBeingUnloaded = true; }

}  // namespace tide
