#pragma once
// The port menu's pages on the port control canvas, shared by every port: the overview
// ("ui/PortOverview"), the order list ("ui/OrderSelection"), an order's details
// ("ui/OrderDetails") and the crane page ("ui/CraneControls"). Their buttons send their actions
// through the input router (a ButtonActionRelay on the pages' root), and each port's menu pages
// are given the elements they show.
#include <initializer_list>
#include <optional>
#include <string>

#include "game/ui/ScreenLoader.h"

namespace tw {
class Engine;
}

namespace tide {

class ButtonActionRelay;
class GameManager;

struct ScreenBuild;

/// The root the pages are built under and the relay their buttons send through.
struct PortMenuPages {
    tw::ui::RectTransform& root;
    ButtonActionRelay& relay;
};

/// The pages' root on `portCanvas`, made by the first page built there, which also gives the
/// canvas to every port's menu. None without the canvas.
std::optional<PortMenuPages> portMenuPages(ScreenBuild& build, tw::GameObject* portCanvas);

/// Builds one page under the pages' root and wires every port's menu to it.
using PortMenuPageBuilder = void (*)(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                                     ButtonActionRelay& relay);
/// Registers `build` as the screen of `layoutName`, built on the port canvas's shared pages' root.
bool registerPortMenuPage(std::string layoutName, PortMenuPageBuilder build);

/// Answers that hand each named action to the router through `relay`.
ScreenActions routedActions(ButtonActionRelay& relay, std::initializer_list<const char*> actionNames);

// The pages, each wiring every port's menu (each registered under its layout's name).
void buildPortOverviewScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay);
void buildOrderSelectionScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                               ButtonActionRelay& relay);
void buildOrderDetailsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay);
void buildCraneControlsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                              ButtonActionRelay& relay);

}  // namespace tide
