#pragma once
// A port menu page asks to leave for another page: the next page and what it needs to know
// (an order slot, the page to come back to), possibly nothing.
#include <vector>

#include "engine/core/Event.h"
#include "game/port/menu/PortMenuState.h"

namespace tide {

/// The values a page hands on; a page number is carried as its PortMenuState number.
using StateParameters = std::vector<int>;
using StateChangeEvent = tw::Event<PortMenuState, const StateParameters&>;

}  // namespace tide
