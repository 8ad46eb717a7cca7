#pragma once
// The object the map and the waypoint follow by default: the hull of the active ship (the one
// that moves and turns), none before the game manager has a ship.
namespace tw {
class GameObject;
}

namespace tide {

tw::GameObject* activeShipHull();

}  // namespace tide
