#pragma once
// The port menu's first page: leave the port, look at the port's orders, at the containers on
// the ship (not offered while the hold is empty) or go to the shop. The camera looks over the
// port.
#include <string>

#include "engine/core/Object.h"
#include "game/port/menu/IState.h"

namespace tw::ui {
class Button;
}

namespace tide {

class CameraStandPoint;
class Ship;
class Shop;

class PortOverviewState : public IState {
public:
    tw::Ref<tw::GameObject> overviewPage;
    /// Leads to the containers on the ship.
    tw::Ref<tw::ui::Button> unloadShipButton;
    tw::Ref<tw::ui::Button> shopButton;
    /// Says why the ship's button does not respond (not by its dimmer colour alone).
    tw::Ref<tw::GameObject> emptyHoldNote;
    tw::Ref<CameraStandPoint> portOverviewCameraStandpoint;
    tw::Ref<Ship> dockedShip;
    /// The port's shop; leaving it hands control back to the ship, which ends the menu.
    tw::Ref<Shop> shop;

    void EnterState(const StateParameters& parameters) override;
    void Initialize();
    void Uninitialize() override;
    void OnAction(const std::string& actionName) override;
};

}  // namespace tide
