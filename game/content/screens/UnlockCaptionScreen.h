#pragma once
// The caption of the unlock flight (layout "ui/UnlockCaption", a canvas of its own above the
// others): while the camera watches a port's new element rise, it says which level brought
// what. One caption, shared by every port's unlocker.
namespace tw {
class Engine;
}

namespace tide {

class GameManager;

void buildUnlockCaption(tw::Engine& engine, GameManager& manager);

}  // namespace tide
