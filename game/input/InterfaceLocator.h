#pragma once
// Finds the game's on-screen controls for the scripted input driver: the active object of that
// name, placed by its own say (a joystick reports its base) or else by its interface rectangle.
// Pass it to the driver, or to tw::startScriptFile for --script.
#include "engine/input/ScreenControl.h"

namespace tide {

tw::ControlLocator interfaceLocator(tw::Engine& engine);

}  // namespace tide
