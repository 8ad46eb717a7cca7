#pragma once
// The "Leave port" button (layout "ui/LeavePort") on the in-game canvas: shown by a port while
// it has the player's control (a ship lies docked there), it lets a touch player leave the port
// as Escape or the gamepad's east button do.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class GameManager;

void buildLeavePortScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent);

}  // namespace tide
