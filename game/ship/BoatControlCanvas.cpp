/*
 * Hands the speed display the rigid body of the active ship's controller; if a link is missing,
 * the previous body stays.
 */
#include "game/ship/BoatControlCanvas.h"

#include "game/ship/BoatController.h"
#include "game/ship/DrawSpeed.h"
#include "game/ship/Ship.h"

namespace tide {

void BoatControlCanvas::SetActiveShip(Ship* activeShip) {
    if (!speedDrawer || !activeShip || !activeShip->cl_boatcontroller) return;
    speedDrawer->rigidBody = activeShip->cl_boatcontroller->rigidBody;
}

}  // namespace tide
