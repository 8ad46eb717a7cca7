#include "game/port/Port.h"

namespace tide {

void Port::f_RefreshCargo() {
    // Orders and their containers arrive with the cargo subsystem; until then a refresh only
    // counts, so the hand-over from ship to port can be followed.
    ++cargoRefreshCount_;
}

}  // namespace tide
