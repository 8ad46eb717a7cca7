#pragma once
// The port's controls on the in-game canvas (layout "ui/PortControls"): the "Leave port" button,
// which leaves the port as Escape or the gamepad's east button do, and a View button that goes
// round the port's views. A port shows them while it has the player's control (a ship lies
// docked there), in place of the sailing controls.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class GameManager;

void buildPortControlsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent);

}  // namespace tide
