#include "game/input/ButtonActionRelay.h"

#include <utility>

#include "game/input/InputManager.h"

namespace tide {

// A repeated name is ignored, so each action has one latch and one getter.
void ButtonActionRelay::addAction(const std::string& actionName) {
    for (const Latch& latch : actions_)
        if (latch.name == actionName) return;
    actions_.push_back({actionName, false});
}

void ButtonActionRelay::press(const std::string& actionName) {
    for (Latch& latch : actions_)
        if (latch.name == actionName) latch.pressed = true;
}

void ButtonActionRelay::onEnable() {
    InputManager* router = InputManager::instance();
    if (!router) return;
    // The router may poll once more after the relay is gone (removals wait for the step's end).
    const tw::ObjectId self = id();
    for (size_t i = 0; i < actions_.size(); ++i)
        router->f_AddActionInputGetter(actions_[i].name,
                                       InputManager::ActionGetter::keyed(this, static_cast<int>(i), [this, i, self] {
                                           // The alive test must come first: it short-circuits
                                           // before `actions_` of a destroyed relay is touched.
                                           return tw::Object::alive(self) && std::exchange(actions_[i].pressed, false);
                                       }));
}

void ButtonActionRelay::onDisable() {
    for (Latch& latch : actions_) latch.pressed = false;  // a click on a page that closed is void
    if (quitting_) return;  // the router goes with the game; it is not asked for again
    InputManager* router = InputManager::instance();
    if (!router) return;
    for (size_t i = 0; i < actions_.size(); ++i)
        router->f_RemoveActionInputGetter(actions_[i].name,
                                          InputManager::ActionGetter::keyed(this, static_cast<int>(i), [] { return false; }));
}

}  // namespace tide
