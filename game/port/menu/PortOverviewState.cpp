/*
 * Sets up the page's buttons and note from the docked ship and the shop, then waits for an action.
 * The actions that lead to another page, or out of the menu, take this page down and raise
 * ExitState. The shop is opened directly, with no request raised, so the controller keeps this
 * page as its active one.
 */
#include "game/port/menu/PortOverviewState.h"

#include "engine/ui/Button.h"
#include "game/camera/GameCamera.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/Ship.h"
#include "game/shop/Shop.h"

namespace tide {

void PortOverviewState::EnterState(const StateParameters&) { Initialize(); }

void PortOverviewState::Initialize() {
    listen(false);
    // No docked ship counts as an empty hold.
    const bool holdEmpty = !dockedShip || dockedShip->loadedContainers.empty();
    // The button is only switched off here; Uninitialize switches it on again, so each visit
    // starts from an enabled button.
    if (unloadShipButton && holdEmpty) unloadShipButton->setInteractable(false);
    if (emptyHoldNote) emptyHoldNote->setActive(holdEmpty);
    if (shopButton) shopButton->setInteractable(static_cast<bool>(shop));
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
        // Tested before Uninitialize, so the page stays up when there is no shop to open.
        if (!shop) return;  // the button does not respond without one
        Uninitialize();
        shop->DoOpenShop();
    } else {
        warnUnsupportedAction(actionName);
    }
}

}  // namespace tide
