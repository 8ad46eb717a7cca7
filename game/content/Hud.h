#pragma once
// Builds the five top-level interface canvases of the game scene and the sailing controls on
// the in-game canvas: the joystick, the camera drag area, the view switch, the rescue offer and
// the speed label.
namespace tw {
class Engine;
}

namespace tide {

class GameManager;

void buildHud(tw::Engine& engine, GameManager& manager);

}  // namespace tide
