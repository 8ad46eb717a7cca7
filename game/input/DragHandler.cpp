/*
 * Stores drag callbacks until the input router polls them: the start and end as flags, the
 * movement as the latest event. Each getter empties what it reads, so nothing is reported twice. A
 * quick drag can leave start and end pending together, and their order is not recorded.
 */
#include "game/input/DragHandler.h"

#include <utility>

#include "game/input/InputManager.h"

namespace tide {

std::optional<PointerEvent> DragHandler::ConsumeDragInput() { return std::exchange(dragEventData, std::nullopt); }
bool DragHandler::DragBeginInput() { return std::exchange(DragHasBegun, false); }
bool DragHandler::DragEndedInput() { return std::exchange(DragHasEnded, false); }

void DragHandler::onBeginDrag(tw::ui::PointerEventData& /*eventData*/) { DragHasBegun = true; }

void DragHandler::onDrag(tw::ui::PointerEventData& eventData) {
    // Overwrites an event not yet polled, so of several moves between two polls only the last is
    // seen. The copy is taken before the event is marked as used.
    dragEventData = eventData;
    eventData.use();
}

void DragHandler::onEndDrag(tw::ui::PointerEventData& /*eventData*/) { DragHasEnded = true; }

void DragHandler::onEnable() {
    InputManager* router = InputManager::instance();
    if (!router) return;
    router->f_AddDragInputGetter(dragInputName, InputManager::PointerGetter::bind(this, &DragHandler::ConsumeDragInput));
    router->f_AddActionInputGetter(dragBeginInputName, InputManager::ActionGetter::bind(this, &DragHandler::DragBeginInput));
    router->f_AddActionInputGetter(dragEndInputName, InputManager::ActionGetter::bind(this, &DragHandler::DragEndedInput));
}

// Only the getters are removed; a flag or event still pending stays stored and is reported after
// the next enable.
void DragHandler::onDisable() {
    if (applicationIsQuitting) return;
    InputManager* router = InputManager::instance();
    if (!router) return;
    router->f_RemoveDragInputGetter(dragInputName,
                                    InputManager::PointerGetter::bind(this, &DragHandler::ConsumeDragInput));
    router->f_RemoveActionInputGetter(dragBeginInputName,
                                      InputManager::ActionGetter::bind(this, &DragHandler::DragBeginInput));
    router->f_RemoveActionInputGetter(dragEndInputName,
                                      InputManager::ActionGetter::bind(this, &DragHandler::DragEndedInput));
}

}  // namespace tide
