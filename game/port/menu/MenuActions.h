#pragma once
// The action names the port menu's buttons send through the input router.
#include <string>
#include <string_view>

namespace tide::menuAction {

inline constexpr std::string_view exit = "exit_pressed";
inline constexpr std::string_view orders = "orders_pressed";
inline constexpr std::string_view ship = "ship_pressed";
inline constexpr std::string_view shop = "shop_pressed";
/// Escape or the gamepad's east button: back, as the page's exit button.
inline constexpr std::string_view back = "SecondaryActionPressed";

/// The page's exit button, or back from a key while the port menu is on screen (a summary laid
/// over it takes the port control canvas away, and a stray Escape must not sail off under it; the
/// main menu or a popup over the port takes the key for itself).
bool isExit(std::string_view action);
/// "order_0_pressed" ... "order_3_pressed".
std::string orderAction(int slot);
/// The slot of an order button's action; -1 for any other action.
int orderSlotOf(std::string_view action, int slots);

}  // namespace tide::menuAction
