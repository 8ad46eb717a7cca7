#pragma once
// The port menu's first page: leave the port, look at the port's orders, at the containers on
// the ship (not offered while the hold is empty) or go to the shop. The camera looks over the
// port.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/port/ShopEntrance.h"
#include "game/port/menu/IState.h"

#include "game/port/menu/PortMenuTexts.h"

namespace tw::ui {
class Button;
class Image;
class Text;
}

namespace tide {

class CameraStandPoint;
class Ship;

class PortOverviewState : public IState {
public:
    tw::Ref<tw::GameObject> overviewPage;
    /// Leads to the containers on the ship.
    tw::Ref<tw::ui::Button> unloadShipButton;
    tw::Ref<tw::ui::Button> shopButton;
    /// Says what the ship carries ("2 for Drimic"), and why the ship's button does not respond
    /// while the hold is empty (not by its dimmer colour alone).
    tw::Ref<tw::ui::Text> cargoNote;
    PortMenuTexts texts;
    /// The page's title: the port's name (the plate in its colour with its symbol comes with it).
    tw::Ref<tw::ui::Text> portTitle;
    tw::Ref<tw::ui::Image> portTitlePlate;
    tw::Ref<tw::ui::Image> portTitleSymbol;
    std::string portName;
    tw::Color portColor{1.0f};
    std::string portSymbol;
    tw::Ref<CameraStandPoint> portOverviewCameraStandpoint;
    tw::Ref<Ship> dockedShip;
    /// The port's shop; leaving it hands control back to the ship, which ends the menu.
    tw::Ref<ShopEntrance> shop;

    void EnterState(const StateParameters& parameters) override;
    void Initialize();
    void Uninitialize() override;
    void OnAction(const std::string& actionName) override;
};

}  // namespace tide
