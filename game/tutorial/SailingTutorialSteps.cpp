/*
 * These steps run a voyage from the overview flight to the docking. BeginStepHandler subscribes to
 * the docking area, swaps the game camera and canvases for the flight and starts the timed
 * cameraReturn, which undoes the swap and calls onCameraReturn for whatever differs between the
 * voyages. Docking unsubscribes, shows the global canvas and raises the end. The drop-off voyage
 * also watches the ship's cargo trigger and switches the overboard recoverers off until its end
 * handler restores them.
 */
#include "game/tutorial/SailingTutorialSteps.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/Map.h"
#include "game/port/GameManager.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {
namespace {

void setActive(const tw::Ref<tw::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

Ship* activeShip() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->GetActiveShip() : nullptr;
}

}  // namespace

void VoyageTutorialStep::BeginStepHandler() {
    // Subscribed before the flight starts, so a docking during the flight is noticed too.
    if (targetDockingArea && !listening_) {
        targetDockingArea->OnDock.add(this, &VoyageTutorialStep::onDock);
        listening_ = true;
    }
    if (MainCamera) MainCamera->setEnabled(false);
    setActive(boatControlsCanvas, false);
    setActive(globalCanvas, false);
    setActive(FlyOverCamera, true);
    startSequence(cameraReturn(flyOverSeconds));
    // A ship that already lies at the port has arrived.
    if (targetPort && targetPort->hasControl()) endNextFrame();
}

// Leaves globalCanvas alone: onCameraReturn may show it, and onDock shows it in any case.
tw::Sequence VoyageTutorialStep::cameraReturn(float seconds) {
    co_await tw::waitSeconds(seconds);
    setActive(FlyOverCamera, false);
    setActive(boatControlsCanvas, true);
    if (MainCamera) MainCamera->setEnabled(true);
    onCameraReturn();
}

void VoyageTutorialStep::pointWaypoint() const {
    if (!targetPort) return;
    // The indicator is set directly only when there is no map to take the destination.
    if (map) map->f_SetDestination(targetPort.get());
    else if (waypointIndicator) waypointIndicator->SetTarget(&targetPort->gameObject(), targetPort->portColor);
}

void VoyageTutorialStep::stopWaiting() {
    if (!listening_) return;
    listening_ = false;
    if (targetDockingArea) targetDockingArea->OnDock.remove(this, &VoyageTutorialStep::onDock);
}

void VoyageTutorialStep::onDock(BoatController*) {
    stopWaiting();
    // The pickup voyage has kept this canvas hidden since its begin, so docking is where it comes
    // back.
    setActive(globalCanvas, true);
    raiseEnd();
}

void ReachPickupDockTutorialStep::BeginStepHandler() {
    // The port runs the sequence, and cargoSet is the only order passed to it.
    if (targetPort) targetPort->startSequence(targetPort->c_RefreshCargo({cargoSet}, 1, false));
    VoyageTutorialStep::BeginStepHandler();
}

void ReachPickupDockTutorialStep::onCameraReturn() { pointWaypoint(); }

void ReachDropOffDockTutorialStep::BeginStepHandler() {
    overBoardContainerScriptEnabledStates.clear();
    for (auto& recoverer : overboardRecoverers) {
        if (!recoverer) continue;
        // The state is noted before switching off, so that EndStepHandler does not turn on a
        // recoverer that was already off before the voyage.
        overBoardContainerScriptEnabledStates.emplace_back(recoverer, recoverer->enabled());
        recoverer->setEnabled(false);
    }
    watchCargo(true);
    VoyageTutorialStep::BeginStepHandler();
}

void ReachDropOffDockTutorialStep::onCameraReturn() {
    setActive(globalCanvas, true);
    pointWaypoint();
}

void ReachDropOffDockTutorialStep::EndStepHandler() {
    stopWaiting();
    for (auto& [recoverer, wasEnabled] : overBoardContainerScriptEnabledStates)
        if (recoverer) recoverer->setEnabled(wasEnabled);
    overBoardContainerScriptEnabledStates.clear();
}

void ReachDropOffDockTutorialStep::stopWaiting() {
    VoyageTutorialStep::stopWaiting();
    watchCargo(false);
}

// Drops the subscription to the remembered trigger first, whatever the argument, so calling it
// twice with true still leaves one subscription. Remembering the trigger also means the right ship
// is released if the active ship changes during the voyage. A null reference makes the cast null,
// and the removal is skipped.
void ReachDropOffDockTutorialStep::watchCargo(bool watch) {
    if (auto* trigger = dynamic_cast<CargoAreaTrigger*>(cargoTrigger_.get()))
        trigger->OnContainerLeave.remove(this, &ReachDropOffDockTutorialStep::PlaceContainerBackOnShip);
    cargoTrigger_ = nullptr;
    Ship* ship = watch ? activeShip() : nullptr;
    if (!ship || !ship->containerTrigger) return;
    cargoTrigger_ = ship->containerTrigger.get();
    ship->containerTrigger->OnContainerLeave.add(this, &ReachDropOffDockTutorialStep::PlaceContainerBackOnShip);
}

void ReachDropOffDockTutorialStep::PlaceContainerBackOnShip(Container* container) {
    Ship* ship = activeShip();
    if (!container || !ship) return;
    tw::Rigidbody* hull = ship->gameObject().getComponentInChildren<tw::Rigidbody>();
    if (!hull) return;
    // The container is picked up for the move and released only once it stands in its new place.
    container->f_Pickup();
    const tw::Transform& place = hull->transform();
    // Uses the hull's own up direction, so a heeling ship gets the container above its deck. On a
    // level hull at height 1, an offset of 6 puts it at height 7.
    const glm::vec3 up = place.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    container->transform().setPositionAndRotation(place.position() + up * ContainerReplacementLocalHeightOffset,
                                                  place.rotation());
    container->f_Release();
    // Without the hull's velocity the container would drop straight down while the ship sailed on
    // from under it.
    if (container->body) container->body->setVelocity(hull->velocity());
}

}  // namespace tide
