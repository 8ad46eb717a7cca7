/*
 * Shows the port's first menu page and turns its actions into a request for another page, the end
 * of the menu or a visit to the shop. Entering fills in the cargo note, the title and the buttons
 * and moves the camera. Each accepted action first takes the page down and then hands over.
 */
#include "game/port/menu/PortOverviewState.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/PortSymbol.h"
#include "game/camera/GameCamera.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/Ship.h"

namespace tide {

void PortOverviewState::EnterState(const StateParameters&) { Initialize(); }

void PortOverviewState::Initialize() {
    listen(false);
    const bool holdEmpty = !dockedShip || dockedShip->loadedContainers.empty();
    // Only switched off here; Uninitialize() switches it on again, so the next visit starts from a
    // responding button and judges the hold anew.
    if (unloadShipButton && holdEmpty) unloadShipButton->setInteractable(false);
    if (cargoNote) {
        // Containers without a destination are left out, so the number in the note counts only
        // those bound for a port.
        std::vector<std::string> destinations;
        if (dockedShip)
            for (auto& container : dockedShip->loadedContainers)
                if (container && container->cl_destination) destinations.push_back(container->cl_destination->gameObject().name());
        cargoNote->setText(texts.aboard(destinations, portName));
    }
    if (portTitle) {
        portTitle->setText(portName);
        // Dark words on a light plate, light on a dark one.
        const float luminance = 0.299f * portColor.r + 0.587f * portColor.g + 0.114f * portColor.b;
        // A white plate reaches 1.0 and gets dark words; pure blue stays at 0.114 and gets white
        // ones.
        portTitle->color = luminance > 0.6f ? tw::hexColor(0x14202a) : tw::hexColor(0xffffff);
        if (portTitleSymbol) portTitleSymbol->color = portTitle->color;
    }
    if (portTitlePlate) portTitlePlate->color = portColor;
    if (portTitleSymbol) portTitleSymbol->sprite = portSymbolSprite(portSymbol);
    if (shopButton) shopButton->setInteractable(static_cast<bool>(shop));
    if (overviewPage) overviewPage->setActive(true);
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(portOverviewCameraStandpoint.get());
}

void PortOverviewState::Uninitialize() {
    stopListening();
    if (unloadShipButton) unloadShipButton->setInteractable(true);
    if (overviewPage) overviewPage->setActive(false);
}

void PortOverviewState::OnAction(const std::string& actionName) {
    // Escape and the gamepad's east button leave the port from here as the exit button does.
    if (menuAction::isExit(actionName)) {
        // Closed before raising, so a listener that opens the next page at once does not meet this
        // one still open.
        Uninitialize();
        ExitState.raise(PortMenuState::None, {});
    } else if (actionName == menuAction::orders) {
        Uninitialize();
        ExitState.raise(PortMenuState::OrderSelection, {});
    } else if (actionName == menuAction::ship) {
        Uninitialize();
        ExitState.raise(PortMenuState::ItemSelection, {});
    } else if (actionName == menuAction::shop) {
        // Returns before Uninitialize(), so the page stays open and usable.
        if (!shop) return;  // the button does not respond without one
        Uninitialize();
        // No ExitState is raised here: control passes to the shop itself.
        shop->DoOpenShop();
    } else {
        warnUnsupportedAction(actionName);
    }
}

}  // namespace tide
