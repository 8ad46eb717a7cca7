#include "game/port/menu/PortOverviewState.h"

#include "engine/ui/Button.h"
#include "game/camera/GameCamera.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/Ship.h"

namespace tide {

void PortOverviewState::EnterState(const StateParameters&) { Initialize(); }

void PortOverviewState::Initialize() {
    listen(false);
    const bool holdEmpty = !dockedShip || dockedShip->loadedContainers.empty();
    if (unloadShipButton && holdEmpty) unloadShipButton->setInteractable(false);
    if (emptyHoldNote) emptyHoldNote->setActive(holdEmpty);
    // There is no shop to open from a port yet.
    if (shopButton) shopButton->setInteractable(false);
    if (overviewPage) overviewPage->setActive(true);
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(portOverviewCameraStandpoint.get());
}

void PortOverviewState::Uninitialize() {
    stopListening();
    if (unloadShipButton) unloadShipButton->setInteractable(true);
    if (emptyHoldNote) emptyHoldNote->setActive(false);
    if (overviewPage) overviewPage->setActive(false);
}

void PortOverviewState::OnAction(const std::string& actionName) {
    // Escape and the gamepad's east button leave the port from here as the exit button does.
    if (menuAction::isExit(actionName)) {
        Uninitialize();
        ExitState.raise(PortMenuState::None, {});
    } else if (actionName == menuAction::orders) {
        Uninitialize();
        ExitState.raise(PortMenuState::OrderSelection, {});
    } else if (actionName == menuAction::ship) {
        Uninitialize();
        ExitState.raise(PortMenuState::ItemSelection, {});
    } else if (actionName == menuAction::shop) {
        // Not offered until the port has a shop: the button stays not interactable.
    } else {
        warnUnsupportedAction(actionName);
    }
}

}  // namespace tide
