#pragma once
// Finds world objects for the scripted input driver's world targets (tap-world "Container 3"):
// the active object of that name nearest the camera among those in view, at the point where
// the game camera shows its position now.
// An object behind the camera or outside the picture is not in view. Pass it to
// ScriptedInputDriver::setWorldLocator, or to tw::startScriptFile for --script.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/ScreenControl.h"

namespace tide {

tw::ControlLocator worldLocator(tw::Engine& engine);

/// Where the game camera shows a world point, in window pixels; none when it is out of view.
std::optional<glm::vec2> screenPointOf(glm::vec3 world);

}  // namespace tide
