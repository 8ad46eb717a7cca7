/*
 * Keeps a press in a single slot between the interface, which fills it, and the input router,
 * which empties it through the getter registered while this component is enabled.
 */
#include "game/input/PointerHandler.h"

#include <utility>

#include "game/input/InputManager.h"

namespace tide {

// Reading empties the slot, so one press answers one poll and the next poll gets none.
std::optional<PointerEvent> PointerHandler::ConsumePointerInput() { return std::exchange(eventData, std::nullopt); }

void PointerHandler::onPointerDown(tw::ui::PointerEventData& _eventData) {
    eventData = _eventData;
    _eventData.use();
}

void PointerHandler::onEnable() {
    if (InputManager* router = InputManager::instance())
        router->f_AddPointerInputGetter(pointerInputName,
                                        InputManager::PointerGetter::bind(this, &PointerHandler::ConsumePointerInput));
}

void PointerHandler::onDisable() {
    // Once quitting has begun the router is not looked up at all.
    if (applicationIsQuitting) return;
    if (InputManager* router = InputManager::instance())
        router->f_RemovePointerInputGetter(pointerInputName,
                                           InputManager::PointerGetter::bind(this, &PointerHandler::ConsumePointerInput));
}

}  // namespace tide
