/*
 * Runs the page where the player picks a container off the docked ship. Initialize turns on input,
 * the grab watch, the glow and the crane page, and Uninitialize takes them back. The exit action
 * and the crane's attach event both call Uninitialize before raising ExitState, because the raise
 * can enter the next page before it returns.
 */
#include "game/port/menu/ItemSelectionState.h"

#include "game/camera/GameCamera.h"
#include "game/port/GameManager.h"
#include "game/hold/Crane.h"
#include "game/port/Container.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/Ship.h"

namespace tide {

void ItemSelectionState::EnterState(const StateParameters&) { Initialize(); }

void ItemSelectionState::Initialize() {
    listen(true);
    watchGrab(true);
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(shipCameraStandpoint.get());
    moveCraneAbove(crane.get(), aboveShipCranePosition.get(), 2.0f);
    glowAboard(true);
    cranePage.showPlacingButtons(false);
    cranePage.showHint(false);
    cranePage.showPage(true);
    // Uninitialize removes this handler; left on, an attach after the page closed would still ask
    // for the placing page.
    if (crane) crane->OnAttach.add(this, &ItemSelectionState::f_ChangePortMenuStateOnContainerAttach);
}

void ItemSelectionState::Uninitialize() {
    stopListening();
    glowAboard(false);
    watchGrab(false);
    if (crane) crane->OnAttach.remove(this, &ItemSelectionState::f_ChangePortMenuStateOnContainerAttach);
    cranePage.showPage(false);
}

void ItemSelectionState::glowAboard(bool glow) const {
    if (!dockedShip) return;
    for (auto& c : dockedShip->loadedContainers)
        if (c) c->Glow(glow);
}

void ItemSelectionState::OnAction(const std::string& actionName) {
    if (menuAction::isExit(actionName)) {
        Uninitialize();
        ExitState.raise(PortMenuState::Overview, {});
    } else if (crane) {
        crane->f_OnAction(actionName);
    }
}

// Takes the cargo of the manager's active ship, while the glow follows dockedShip. Without a
// manager or ship the filter gets the empty static list.
const std::vector<Container*>& ItemSelectionState::craneFilter() {
    static const std::vector<tw::Ref<Container>> none;
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    return onlyThese(ship ? ship->loadedContainers : none);
}

void ItemSelectionState::f_ChangePortMenuStateOnContainerAttach(Container*) {
    Uninitialize();
    ExitState.raise(PortMenuState::ItemPlacing, {static_cast<int>(PortMenuState::ItemSelection)});
}

}  // namespace tide
