/*
 * These steps end on player input, which reaches them through their own InputComponent.
 * BeginStepHandler registers that component with the InputManager, its events pass through action
 * and axis, which drop input that does not count at the bound port, and the OnAction or OnAxis
 * override decides whether the step is done. stopWaiting takes the component out again. Action
 * steps raise the end at once, while axis steps hide their example and raise it after a delay.
 */
#include "game/tutorial/InputTutorialStep.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/port/GameManager.h"
#include "game/hold/Crane.h"
#include "game/input/InputManager.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {

InputTutorialStep::InputTutorialStep() : inputComponent(std::make_unique<InputComponent>()) {}

// The router was given a plain pointer to the component this step owns, so a step destroyed while
// registered must withdraw it before the component is freed.
InputTutorialStep::~InputTutorialStep() {
    if (registered_ && !quitting_)
        if (InputManager* router = InputManager::instance()) router->f_RemoveInputComponent(inputComponent.get());
}

// The handlers on the component follow the enabled state, whereas its registration with the router
// starts at the step's begin and lasts until stopWaiting.
void InputTutorialStep::onEnable() {
    TutorialStepBase::onEnable();
    inputComponent->OnActionInput.add(this, &InputTutorialStep::action);
    inputComponent->OnAxisInput.add(this, &InputTutorialStep::axis);
}

void InputTutorialStep::onDisable() {
    inputComponent->OnActionInput.remove(this, &InputTutorialStep::action);
    inputComponent->OnAxisInput.remove(this, &InputTutorialStep::axis);
    TutorialStepBase::onDisable();
}

void InputTutorialStep::action(const std::string& name) {
    if (atBoundPort()) OnAction(name);
}

void InputTutorialStep::axis(const std::string& name, float value) {
    if (atBoundPort()) OnAxis(name, value);
}

void InputTutorialStep::BeginStepHandler() {
    // Keeps a repeated begin from registering the same component twice. If there is no router yet,
    // the flag stays false and a later begin can try again.
    if (registered_) return;
    if (InputManager* router = InputManager::instance()) {
        router->f_AddInputComponent(inputComponent.get());
        registered_ = true;
    }
}

void InputTutorialStep::EndStepHandler() { stopWaiting(); }

void InputTutorialStep::stopWaiting() {
    if (!registered_ || quitting_) return;
    registered_ = false;
    if (InputManager* router = InputManager::instance()) router->f_RemoveInputComponent(inputComponent.get());
}

void WaitForActionInputTutorialStep::OnAction(const std::string& name) {
    // Only an exact name match ends the step. Unregistering is left to EndStepHandler, not done
    // here inside the input callback.
    if (name == actionName) raiseEnd();
}

ViewOrdersTutorialStep::ViewOrdersTutorialStep() { actionName = menuAction::orders; }

SelectOrderTutorialStep::SelectOrderTutorialStep() { actionName = menuAction::orderAction(0); }

// The crane sets a container down when the button comes up again.
DetachOrderItemTutorialStep::DetachOrderItemTutorialStep() { actionName = Crane::kDetach; }

void DetachOrderItemTutorialStep::BeginStepHandler() {
    if (exampleAnimation) exampleAnimation->setActive(true);
    WaitForActionInputTutorialStep::BeginStepHandler();
}

// The example is hidden here and not in stopWaiting, so it stays visible until the end handler
// runs.
void DetachOrderItemTutorialStep::EndStepHandler() {
    WaitForActionInputTutorialStep::EndStepHandler();
    if (exampleAnimation) exampleAnimation->setActive(false);
}

void DelayedAxisTutorialStep::BeginStepHandler() {
    if (example_) example_->setActive(true);
    InputTutorialStep::BeginStepHandler();
}

// Also hides the example when the step stops waiting without the player having touched the axis.
void DelayedAxisTutorialStep::stopWaiting() {
    InputTutorialStep::stopWaiting();
    hideExample();
}

void DelayedAxisTutorialStep::hideExample() {
    if (example_) example_->setActive(false);
}

// Runs on each qualifying change, but only the first starts the countdown: with a delay of 2 s,
// changes at 5 s and 6 s give a single end at 7 s.
void DelayedAxisTutorialStep::startDelayedEnd() {
    hideExample();
    if (endStarted_) return;
    endStarted_ = true;
    endStepOnDelayCoroutine = startSequence(endStepOnDelay(delaySeconds));
}

tw::Sequence DelayedAxisTutorialStep::endStepOnDelay(float seconds) {
    co_await tw::waitSeconds(seconds);
    raiseEnd();
}

// The value is not looked at, so any report of this axis counts, however small.
void ShipSteeringTutorialStep::OnAxis(const std::string& name, float) {
    if (name == "PrimaryHorizontal") startDelayedEnd();
}

void ShipThrottleTutorialStep::BeginStepHandler() {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    BoatController* boat = ship ? ship->cl_boatcontroller.get() : nullptr;
    // A ship already lying in a port stays there; it is not snatched from under the port menu.
    const bool atSea = boat && manager->currentControllable.get() == static_cast<IControllable*>(boat);
    if (atSea && shipTargetLocation) {
        const tw::Transform& place = shipTargetLocation->transform();
        boat->transform().setPositionAndRotation(place.position(), place.rotation());
        // The move alone would leave the hull its old speed and spin, and it would drift away from
        // the place it was just given.
        if (boat->rigidBody) {
            boat->rigidBody->setVelocity(glm::vec3(0.0f));
            boat->rigidBody->setAngularVelocity(glm::vec3(0.0f));
        }
    }
    DelayedAxisTutorialStep::BeginStepHandler();
}

void ShipThrottleTutorialStep::OnAxis(const std::string& name, float) {
    if (name == "PrimaryVertical") startDelayedEnd();
}

void CraneCameraRotationTutorialStep::OnAxis(const std::string& name, float value) {
    // The sign does not matter but the size does: -0.6 counts, while exactly 0.5 does not.
    if ((name == Crane::kHorizontalCamera || name == Crane::kVerticalCamera) && std::abs(value) > 0.5f)
        startDelayedEnd();
}

}  // namespace tide
