/*
 * Subscribes to the four events of an InputComponent and appends one line of text per event to a
 * list the test owns. Receivers that share a list show the order in which events reached them.
 */
#pragma once
// A consumer for router tests: writes down every event it gets as "<who> <kind> <name>[=value]".
#include <string>
#include <vector>

#include "game/input/InputComponent.h"

namespace inputtest {

struct Receiver {
    std::string who;
    std::vector<std::string>* log;
    tide::InputComponent input;

    Receiver(std::string name, std::vector<std::string>& sink) : who(std::move(name)), log(&sink) {
        // The handlers point at this object, so it must stay where it is while `input` can raise
        // events.
        input.OnActionInput.add(this, &Receiver::onAction);
        input.OnAxisInput.add(this, &Receiver::onAxis);
        input.OnDragInput.add(this, &Receiver::onDrag);
        input.OnPointerInput.add(this, &Receiver::onPointer);
    }
    void onAction(const std::string& name) { log->push_back(who + " action " + name); }
    void onAxis(const std::string& name, float value) {
        log->push_back(who + " axis " + name + "=" + std::to_string(value));
    }
    void onDrag(const std::string& name, const tide::PointerEvent& e) {
        // The cast drops the fraction, and y is left out.
        log->push_back(who + " drag " + name + "@" + std::to_string(static_cast<int>(e.position.x)));
    }
    void onPointer(const std::string& name, const tide::PointerEvent& e) {
        log->push_back(who + " pointer " + name + "@" + std::to_string(static_cast<int>(e.position.x)));
    }
};

}  // namespace inputtest
