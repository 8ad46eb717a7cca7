#pragma once
// A port: its identity and the place where ships are put when the game starts there. It takes
// the player's control while a ship is docked.
#include "engine/core/Component.h"
#include "game/input/IControllable.h"
#include "game/port/Destination.h"

namespace tide {

class Port : public tw::Component, public IControllable {
public:
    Destination portId = Destination::NewStrasso;
    /// Where a ship starting at this port is put (position and rotation).
    tw::Ref<tw::GameObject> portBoatSpawnLocation;

    /// Replaces the port's orders with new ones.
    void f_RefreshCargo();
    int cargoRefreshCount() const { return cargoRefreshCount_; }

    void f_OnStartControl() override {}
    void f_OnEndControl() override {}

private:
    int cargoRefreshCount_ = 0;
};

}  // namespace tide
