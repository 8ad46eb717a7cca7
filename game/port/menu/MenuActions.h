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

inline bool isExit(std::string_view action) { return action == exit || action == back; }
/// "order_0_pressed" ... "order_3_pressed".
std::string orderAction(int slot);
/// The slot of an order button's action; -1 for any other action.
int orderSlotOf(std::string_view action, int slots);

}  // namespace tide::menuAction
