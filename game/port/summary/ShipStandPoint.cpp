/*
 * Asks the port's menu controller for the camera's deck view; without a controller the answer is
 * null.
 */
#include "game/port/summary/ShipStandPoint.h"

#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"

namespace tide {

CameraStandPoint* shipStandPointOf(Port& port) {
    return port.menuController ? port.menuController->GetPortShipStandpoint() : nullptr;
}

}  // namespace tide
