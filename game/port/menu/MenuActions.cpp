/*
 * Builds the order buttons' action names and finds a slot by comparing with each name: with four
 * slots, "order_2_pressed" gives 2.
 */
#include "game/port/menu/MenuActions.h"

namespace tide::menuAction {

std::string orderAction(int slot) { return "order_" + std::to_string(slot) + "_pressed"; }

int orderSlotOf(std::string_view action, int slots) {
    for (int i = 0; i < slots; ++i)
        if (action == orderAction(i)) return i;
    return -1;
}

}  // namespace tide::menuAction
