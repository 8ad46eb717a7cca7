/*
 * Sorts the port menu's action strings: whether one means leaving the page, and which order button
 * one belongs to.
 */
#include "game/port/menu/MenuActions.h"

#include "engine/core/GameObject.h"
#include "game/core/CanvasManager.h"
#include "game/ui/BackPress.h"

namespace tide::menuAction {

bool isExit(std::string_view action) {
    if (action == exit) return true;
    if (action != back) return false;
    const CanvasManager* canvases = CanvasManager::instance();
    if (canvases && canvases->mainMenuCanvas && canvases->mainMenuCanvas->activeSelf()) return false;  // it closes the menu
    if (canvases && backTakenByOverlay(canvases->engine())) return false;  // a popup over the port closes instead
    // Without a canvas manager or port control canvas nothing can show the port as hidden, so back
    // counts as exit.
    return !canvases || !canvases->portControlCanvas || canvases->portControlCanvas->activeSelf();
}

std::string orderAction(int slot) { return "order_" + std::to_string(slot) + "_pressed"; }

// Compares with the names orderAction builds: with 4 slots "order_2_pressed" gives 2 and
// "order_4_pressed" gives -1.
int orderSlotOf(std::string_view action, int slots) {
    for (int i = 0; i < slots; ++i)
        if (action == orderAction(i)) return i;
    return -1;
}

}  // namespace tide::menuAction
