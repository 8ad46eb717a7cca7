#pragma once
// The pages of a docked ship's port menu, by the number the menu's change requests carry.
namespace tide {

enum class PortMenuState {
    None = 0,  // leave the port menu
    Overview = 1,
    OrderSelection = 2,
    OrderItemSelection = 3,
    ItemPlacing = 4,
    ItemSelection = 5,
};

}  // namespace tide
