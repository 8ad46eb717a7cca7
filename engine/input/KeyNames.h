#pragma once
// Names of keys and gamepad controls as the input map and the game write them. Keys are named as
// the platform names its physical keys ("A", "R", "Space", "Return", "Left", "Keypad 8"; any
// case); gamepad sticks and triggers as "leftx", "lefty", "rightx", "righty", "lefttrigger",
// "righttrigger"; gamepad buttons by position ("south", "east", "west", "north") or by label
// ("a", "b", "x", "y", "start", "back", "leftshoulder", "dpup", ...). Lookups do not allocate.
#include <optional>
#include <string_view>

namespace tw {

/// A physical key position (an SDL scancode); the same key whatever the keyboard layout prints.
using KeyCode = int;

std::optional<KeyCode> keyFromName(std::string_view name);
/// The platform's name of a key ("Space"), or empty for an unknown one.
std::string_view keyName(KeyCode key);
/// Number of distinct key codes; every valid KeyCode is below it.
int keyCodeCount();

std::optional<int> gamepadAxisFromName(std::string_view name);
std::optional<int> gamepadButtonFromName(std::string_view name);
int gamepadAxisCount();
int gamepadButtonCount();

}  // namespace tw
