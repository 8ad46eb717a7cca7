/*
 * Latches presses and releases as flags that the input router collects through getters registered
 * while the button is enabled. Each getter clears its flag as it reads it, so one latch is
 * reported once. Disabling removes the getters but leaves the flags set, so a pending press can
 * still be reported after re-enabling.
 */
#include "game/input/ActionButton.h"

#include <utility>

#include "game/input/InputManager.h"

namespace tide {

bool ActionButton::ConsumeButtonDown() { return std::exchange(buttonDown, false); }
bool ActionButton::ConsumeButtonUp() { return std::exchange(buttonUp, false); }

void ActionButton::onPointerDown(tw::ui::PointerEventData& data) {
    if (!isInteractable()) return;
    Button::onPointerDown(data);
    buttonDown = true;
}

// A button that stops being interactable between press and release latches no release, so a press
// is not certain to be followed by one.
void ActionButton::onPointerUp(tw::ui::PointerEventData& data) {
    if (!isInteractable()) return;
    Button::onPointerUp(data);
    buttonUp = true;
}

void ActionButton::onEnable() {
    Button::onEnable();
    InputManager* router = InputManager::instance();
    if (!router) return;
    if (!s_actionPressedName.empty())
        router->f_AddActionInputGetter(s_actionPressedName,
                                       InputManager::ActionGetter::bind(this, &ActionButton::ConsumeButtonDown));
    if (!s_actionReleasedName.empty())
        router->f_AddActionInputGetter(s_actionReleasedName,
                                       InputManager::ActionGetter::bind(this, &ActionButton::ConsumeButtonUp));
}

void ActionButton::onDisable() {
    Button::onDisable();
    // During shutdown the router may already be gone, so it is not even looked up.
    if (applicationIsQuitting) return;
    InputManager* router = InputManager::instance();
    if (!router) return;
    if (!s_actionPressedName.empty())
        router->f_RemoveActionInputGetter(s_actionPressedName,
                                          InputManager::ActionGetter::bind(this, &ActionButton::ConsumeButtonDown));
    if (!s_actionReleasedName.empty())
        router->f_RemoveActionInputGetter(s_actionReleasedName,
                                          InputManager::ActionGetter::bind(this, &ActionButton::ConsumeButtonUp));
}

void ActionButton::onApplicationQuit() {
    Button::onApplicationQuit();
    applicationIsQuitting = true;
}

}  // namespace tide
