/*
 * Each step here subscribes to one game signal in BeginStepHandler and ends from that signal's
 * handler. The handler calls stopWaiting before raiseEnd, so the subscription is already gone when
 * the end is announced and a repeated signal cannot end the step twice. The container steps share
 * one base that also drives a hand indicator. Their subclasses only choose which container the
 * hand points at, through firstTarget, and lateUpdate then shifts the ring clear of that
 * container's countdown.
 */
#include "game/tutorial/GameEventTutorialSteps.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/camera/TransformIndicator.h"
#include "game/port/GameManager.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {
namespace {

constexpr float kHandGap = 4.0f;  // px between a container's countdown and the ring below it

}  // namespace

void WaitForButtonPressTutorialStep::BeginStepHandler() {
    for (auto& button : buttons)
        if (button) button->onClick.addListener(tw::Handler<>::bind(this, &WaitForButtonPressTutorialStep::onClick));
}

// Removes the listener from all the buttons, not just the clicked one, so a click on a second
// button cannot end the step again.
void WaitForButtonPressTutorialStep::stopWaiting() {
    for (auto& button : buttons)
        if (button) button->onClick.removeListener(tw::Handler<>::bind(this, &WaitForButtonPressTutorialStep::onClick));
}

void WaitForButtonPressTutorialStep::onClick() {
    stopWaiting();
    raiseEnd();
}

void WaitForSuccesfullVoxelSearchResult::BeginStepHandler() {
    // The flag pairs each add with one remove: a second begin adds no second listener, and
    // stopWaiting does nothing if the step never began.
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
    // A fit found at another port is ignored, and the step goes on listening.
    if (!atBoundPort()) return;
    stopWaiting();
    raiseEnd();
}

void SelectContainerTutorialStep::onEnable() {
    TutorialStepBase::onEnable();
    // The hand stays hidden until BeginStepHandler has a container to point at.
    showHand(nullptr);
}

void SelectContainerTutorialStep::BeginStepHandler() {
    if (crane) crane->OnAttach.add(this, &SelectContainerTutorialStep::onAttach);
    // With no container to show, the hand stays hidden, but the step still waits; whichever
    // container the crane attaches ends it, not only the one pointed at.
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
    handTarget_ = target;
    if (!tutorialHandIndicator) return;
    // Clears the shift left from an earlier target, because lateUpdate returns before setting a
    // new one when the container shows no countdown.
    tutorialHandIndicator->offset = glm::vec3(0.0f);
    tutorialHandIndicator->currentTarget = target ? &target->gameObject() : nullptr;
    tutorialHandIndicator->gameObject().setActive(target != nullptr);
}

// Recomputed each frame, since the pixel distance between container and countdown changes as the
// camera moves.
void SelectContainerTutorialStep::lateUpdate() {
    if (!handTarget_ || !tutorialHandIndicator || !tutorialHandIndicator->gameObject().activeInHierarchy()) return;
    const tw::Camera* camera = indicatorCamera();
    const tw::WorldText* countdown = handTarget_->txt_timeLeft.get();
    if (!camera || !countdown || !countdown->gameObject().activeInHierarchy()) return;
    // In window pixels, y down: the ring's top goes below the countdown's foot.
    const glm::vec3 centre = handTarget_->transform().position();
    const glm::vec3 foot = countdown->transform().position() - glm::vec3(0.0f, countdown->drawnHeight() * 0.5f, 0.0f);
    const glm::vec3 c = camera->worldToScreenPoint(centre), f = camera->worldToScreenPoint(foot);
    // Projects a point one metre lower to get the local scale. Screen y grows downward, so the
    // difference is positive in an upright view.
    const float pixelsPerMetre = camera->worldToScreenPoint(centre - glm::vec3(0.0f, 1.0f, 0.0f)).y - c.y;
    // Points behind the camera have no usable projection, and a scale near zero would blow up the
    // division below.
    if (c.z <= 0.0f || f.z <= 0.0f || pixelsPerMetre < 1e-3f) return;
    const float radius = tw::ui::RectTransform::of(tutorialHandIndicator->gameObject()).screenRect().size().y * 0.5f;
    // With the centre at y 400, a radius of 50 and the foot at 380, the ring's top is at 350 and
    // must drop 380 + 4 - 350 = 34 px. At 20 px per metre the offset is -1.7 m. A negative result
    // means the ring is already clear, and it is clamped to zero.
    const float down = f.y + kHandGap - (c.y - radius);
    tutorialHandIndicator->offset = glm::vec3(0.0f, -std::max(down, 0.0f) / pixelsPerMetre, 0.0f);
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
    // Remembers the ship that was subscribed to, so stopWaiting unsubscribes from that one even if
    // the active ship has changed since.
    ship_ = &ship->gameObject();
    ship->OnUndock.add(this, &LeavePortTutorialStep::onUndock);
    // A boat that already has control has left its port, so the step ends by itself instead of
    // waiting for an undocking.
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
