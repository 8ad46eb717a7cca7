#pragma once
// The port menu's pages on the port control canvas, shared by every port: the overview
// ("ui/PortOverview"), the order list ("ui/OrderSelection"), an order's details
// ("ui/OrderDetails") and the crane page ("ui/CraneControls"). Their buttons send their actions
// through the input router (a ButtonActionRelay on the pages' root), and each port's menu pages
// are given the elements they show.
#include <initializer_list>
#include <string>

#include "game/ui/ScreenLoader.h"

namespace tw {
class Engine;
}

namespace tide {

class ButtonActionRelay;
class GameManager;

/// Builds the four pages under the port control canvas and wires every port's menu to them.
void buildPortMenuScreens(tw::Engine& engine, GameManager& manager, tw::GameObject& portCanvas);

/// Answers that hand each named action to the router through `relay`.
ScreenActions routedActions(ButtonActionRelay& relay, std::initializer_list<const char*> actionNames);

// The pages, each wiring every port's menu (built by buildPortMenuScreens).
void buildPortOverviewScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay);
void buildOrderSelectionScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                               ButtonActionRelay& relay);
void buildOrderDetailsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay);
void buildCraneControlsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                              ButtonActionRelay& relay);

}  // namespace tide
