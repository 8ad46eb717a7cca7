#include "game/tutorial/GameEventTutorialSteps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/port/GameManager.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {

void WaitForButtonPressTutorialStep::BeginStepHandler() {
    for (auto& button : buttons)
        if (button) button->onClick.addListener(tw::Handler<>::bind(this, &WaitForButtonPressTutorialStep::onClick));
}

void WaitForButtonPressTutorialStep::stopWaiting() {
    for (auto& button : buttons)
        if (button) button->onClick.removeListener(tw::Handler<>::bind(this, &WaitForButtonPressTutorialStep::onClick));
}

void WaitForButtonPressTutorialStep::onClick() {
    stopWaiting();
    raiseEnd();
}

void WaitForSuccesfullVoxelSearchResult::BeginStepHandler() {
    if (listening_) return;
    listening_ = true;
    Voxel::OnVoxelSearchSuccesfull.add(this, &WaitForSuccesfullVoxelSearchResult::onSearchSuccess);
}

void WaitForSuccesfullVoxelSearchResult::stopWaiting() {
    if (!listening_) return;
    listening_ = false;
    Voxel::OnVoxelSearchSuccesfull.remove(this, &WaitForSuccesfullVoxelSearchResult::onSearchSuccess);
}

void WaitForSuccesfullVoxelSearchResult::onSearchSuccess() {
    if (!atBoundPort()) return;
    stopWaiting();
    raiseEnd();
}

void SelectContainerTutorialStep::onEnable() {
    TutorialStepBase::onEnable();
    showHand(nullptr);
}

void SelectContainerTutorialStep::BeginStepHandler() {
    if (crane) crane->OnAttach.add(this, &SelectContainerTutorialStep::onAttach);
    showHand(firstTarget());
}

void SelectContainerTutorialStep::stopWaiting() {
    if (crane) crane->OnAttach.remove(this, &SelectContainerTutorialStep::onAttach);
    showHand(nullptr);
}

void SelectContainerTutorialStep::onAttach(Container*) {
    stopWaiting();
    raiseEnd();
}

void SelectContainerTutorialStep::showHand(Container* target) {
    if (!tutorialHandIndicator) return;
    tutorialHandIndicator->currentTarget = target ? &target->gameObject() : nullptr;
    tutorialHandIndicator->gameObject().setActive(target != nullptr);
}

Container* SelectOrderItemTutorialStep::firstTarget() const {
    if (!targetPort) return nullptr;
    for (auto& container : targetPort->list_containersInPickupArea)
        if (container) return container.get();
    return nullptr;
}

Container* SelectItemOnShipTutorialStep::firstTarget() const {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship) return nullptr;
    for (auto& container : ship->loadedContainers)
        if (container) return container.get();
    return nullptr;
}

void LeavePortTutorialStep::BeginStepHandler() {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship) return;
    ship_ = &ship->gameObject();
    ship->OnUndock.add(this, &LeavePortTutorialStep::onUndock);
    if (ship->cl_boatcontroller && manager->currentControllable.get() == ship->cl_boatcontroller.get()) endNextFrame();
}

void LeavePortTutorialStep::stopWaiting() {
    if (!ship_) return;
    if (auto* ship = ship_->getComponent<Ship>()) ship->OnUndock.remove(this, &LeavePortTutorialStep::onUndock);
    ship_ = nullptr;
}

void LeavePortTutorialStep::onUndock() {
    stopWaiting();
    raiseEnd();
}

}  // namespace tide
