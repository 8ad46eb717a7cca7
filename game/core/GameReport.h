#pragma once
// A JSON description of the running game for bots and checks (--print-state): balances, the
// active ship with its world position, speed and the containers aboard, the docked port, and
// the orders on offer at each port (destination, container cells, price, time limit).
#include <nlohmann/json.hpp>

namespace tide {

nlohmann::ordered_json describeGame();

}  // namespace tide
