#pragma once
// A JSON description of the running game for bots and checks (--print-state): balances, the
// active ship with its world position, speed and the containers aboard, the docked port,
// the orders on offer at each port (destination, container cells, price, time limit), and each
// port's experience within its level, its level and the level's threshold, the orders completed
// and containers delivered in this run, and, with --bot, where the autopilot got to and the game
// seconds its delivery took.
#include <nlohmann/json.hpp>

namespace tide {

nlohmann::ordered_json describeGame();

}  // namespace tide
