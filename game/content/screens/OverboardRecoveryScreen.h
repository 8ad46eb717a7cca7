#pragma once
// The offer to bring containers lost overboard back (layout "ui/OverboardRecovery") on the
// in-game canvas: hidden until a ship's recoverer opens it. "Watch a video" goes through the
// game manager to the active ship's recoverer; "No thanks" closes it.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class GameManager;

void buildOverboardRecoveryScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent);

}  // namespace tide
