#include "game/port/menu/ItemSelectionState.h"

#include "game/camera/GameCamera.h"
#include "game/core/GameManager.h"
#include "game/hold/Crane.h"
#include "game/port/Container.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/Ship.h"

namespace tide {

void ItemSelectionState::EnterState(const StateParameters&) { Initialize(); }

void ItemSelectionState::Initialize() {
    listen(true);
    cranePage.showExitButton(true);
    if (crane) crane->OnBeginAttach.add(this, &ItemSelectionState::DisableExitButtonOnBeginAttach);
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(shipCameraStandpoint.get());
    moveCraneAbove(crane.get(), aboveShipCranePosition.get(), 2.0f);
    glowAboard(true);
    cranePage.showPlacingButtons(false);
    cranePage.showHint(false);
    cranePage.showPage(true);
    if (crane) crane->OnAttach.add(this, &ItemSelectionState::f_ChangePortMenuStateOnContainerAttach);
}

void ItemSelectionState::Uninitialize() {
    stopListening();
    glowAboard(false);
    if (crane) {
        crane->OnAttach.remove(this, &ItemSelectionState::f_ChangePortMenuStateOnContainerAttach);
        crane->OnBeginAttach.remove(this, &ItemSelectionState::DisableExitButtonOnBeginAttach);
    }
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

const std::vector<Container*>& ItemSelectionState::shipFilter() {
    filter_.clear();
    GameManager* manager = GameManager::instance();
    if (Ship* ship = manager ? manager->GetActiveShip() : nullptr)
        for (auto& c : ship->loadedContainers)
            if (c) filter_.push_back(c.get());
    // An empty hold offers nothing to pick (an empty filter would let the crane pick anything).
    if (filter_.empty()) filter_.push_back(nullptr);
    return filter_;
}

void ItemSelectionState::OnPointer(const std::string& name, const PointerEvent& eventData) {
    if (crane) crane->f_OnPointer(name, eventData, shipFilter());
}

void ItemSelectionState::OnDrag(const std::string& name, const PointerEvent& eventData) {
    if (crane) crane->f_OnDrag(name, eventData, shipFilter());
}

void ItemSelectionState::OnAxis(const std::string& name, float axis) {
    if (crane) crane->HandleAxisInput(name, axis);
}

void ItemSelectionState::DisableExitButtonOnBeginAttach() {
    if (crane) crane->OnBeginAttach.remove(this, &ItemSelectionState::DisableExitButtonOnBeginAttach);
    cranePage.showExitButton(false);
}

void ItemSelectionState::f_ChangePortMenuStateOnContainerAttach(Container*) {
    Uninitialize();
    ExitState.raise(PortMenuState::ItemPlacing, {static_cast<int>(PortMenuState::ItemSelection)});
}

}  // namespace tide
