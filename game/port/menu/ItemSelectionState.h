#pragma once
// The containers on the docked ship: they glow, the camera looks at the deck and the crane
// waits above the ship and picks only them. Once the crane holds one, the menu goes on to
// placing it (a second later, while the crane lifts it).
#include <string>
#include <vector>

#include "game/port/menu/CraneState.h"

namespace tide {

class CameraStandPoint;
class Container;
class Crane;
class Ship;

class ItemSelectionState : public CraneState {
public:
    tw::Ref<tw::GameObject> aboveShipCranePosition;
    tw::Ref<Ship> dockedShip;
    tw::Ref<CameraStandPoint> shipCameraStandpoint;

    void EnterState(const StateParameters& parameters) override;
    void Initialize();
    void Uninitialize() override;
    void OnAction(const std::string& actionName) override;
    void f_ChangePortMenuStateOnContainerAttach(Container* container);

protected:
    /// The containers on the player's ship.
    const std::vector<Container*>& craneFilter() override;

private:
    void glowAboard(bool glow) const;
};

}  // namespace tide
