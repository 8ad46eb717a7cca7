#pragma once
// One page of the port menu. A page sets itself up when entered (its input, its page object, the
// camera and the crane) and, once it has taken itself down again, raises ExitState to ask the
// menu for the next page. While active it listens to the input router through its own receiver,
// which it hands back before it asks to leave.
#include <memory>
#include <string>

#include "game/input/InputComponent.h"
#include "game/port/menu/StateChangeEvent.h"

namespace tide {

class IState {
public:
    IState();
    virtual ~IState();
    IState(const IState&) = delete;
    IState& operator=(const IState&) = delete;

    virtual void EnterState(const StateParameters& parameters) = 0;
    /// Takes the page down: input, page objects, crane subscriptions. Safe when it is down.
    virtual void Uninitialize() = 0;

    /// Raised by the page itself to ask for the next page.
    StateChangeEvent ExitState;
    std::unique_ptr<InputComponent> inputComponent;

    // The receiver's four events; a page overrides those it answers.
    virtual void OnAction(const std::string& actionName) { (void)actionName; }
    virtual void OnPointer(const std::string& name, const PointerEvent& eventData) { (void)name, (void)eventData; }
    virtual void OnDrag(const std::string& name, const PointerEvent& eventData) { (void)name, (void)eventData; }
    virtual void OnAxis(const std::string& name, float axis) { (void)name, (void)axis; }

    /// Whether the receiver is registered with the router now.
    bool listening() const { return listening_; }

protected:
    /// Subscribes the action handler (and, for a crane page, the pointer, drag and axis handlers
    /// too) and registers the receiver with the router; undone by stopListening.
    void listen(bool withCraneInput);
    void stopListening();

private:
    bool listening_ = false;
};

/// "Unsupported action for state: {0}", with the action's name.
void warnUnsupportedAction(const std::string& actionName);

}  // namespace tide
