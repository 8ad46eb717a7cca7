/*
 * Connects a menu page to the input router through the page's own receiver. listen binds the
 * handlers and registers the receiver, stopListening undoes both, and listening_ remembers whether
 * there is a registration to take back.
 */
#include "game/port/menu/IState.h"

#include "engine/core/Log.h"
#include "game/input/InputManager.h"

namespace tide {

IState::IState() : inputComponent(std::make_unique<InputComponent>()) {}

// The receiver leaves the router as it goes.
IState::~IState() = default;

void IState::listen(bool withCraneInput) {
    // Starting clean keeps a repeated call from binding the handlers or registering the receiver
    // twice.
    stopListening();
    inputComponent->OnActionInput.add(this, &IState::OnAction);
    if (withCraneInput) {
        inputComponent->OnPointerInput.add(this, &IState::OnPointer);
        inputComponent->OnDragInput.add(this, &IState::OnDrag);
        inputComponent->OnAxisInput.add(this, &IState::OnAxis);
    }
    if (auto* router = InputManager::instance()) router->f_AddInputComponent(inputComponent.get());
    listening_ = true;
}

void IState::stopListening() {
    // All four are removed, whether or not withCraneInput had added the last three.
    inputComponent->OnActionInput.remove(this, &IState::OnAction);
    inputComponent->OnPointerInput.remove(this, &IState::OnPointer);
    inputComponent->OnDragInput.remove(this, &IState::OnDrag);
    inputComponent->OnAxisInput.remove(this, &IState::OnAxis);
    // During shutdown the router is not even asked for.
    if (listening_ && !InputManager::applicationIsQuitting())
        if (auto* router = InputManager::instance()) router->f_RemoveInputComponent(inputComponent.get());
    listening_ = false;
}

void warnUnsupportedAction(const std::string& actionName) {
    tw::Log::warning("Unsupported action for state: " + actionName);
}

}  // namespace tide
