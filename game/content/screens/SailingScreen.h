#pragma once
// The sailing controls on the in-game canvas (layout "ui/Sailing"): the joystick, the camera
// drag area, the view switch, the rescue offer and the speed label, handed to the game manager
// and to every ship's boat controller. The controls used while sailing sit under
// "JoystickCanvas", which the boat controller hides while it does not have control (in a port).
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class GameManager;

void buildSailingScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent);

}  // namespace tide
