/*
 * Goes from the game manager to its active ship to that ship's boat controller, giving null where
 * any link is absent.
 */
#include "game/map/ActiveShipHull.h"

#include "game/port/GameManager.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {

tw::GameObject* activeShipHull() {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    return ship && ship->cl_boatcontroller ? &ship->cl_boatcontroller->gameObject() : nullptr;
}

}  // namespace tide
