#pragma once
// A JSON description of the running game for bots and checks (--print-state): balances, the
// active ship with its world position and speed, the docked port.
#include <nlohmann/json.hpp>

namespace tide {

nlohmann::ordered_json describeGame();

}  // namespace tide
