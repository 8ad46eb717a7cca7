#include "game/port/summary/ShipStandPoint.h"

#include "game/camera/CameraStandPoint.h"
#include "game/port/Port.h"

namespace tide {

// The port's first view of the quay stands in for the port menu's view of the ship's deck.
CameraStandPoint* shipStandPointOf(Port& port) {
    return port.portStandPoints.empty() ? nullptr : port.portStandPoints.front().get();
}

}  // namespace tide
