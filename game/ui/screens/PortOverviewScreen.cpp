// The port menu's overview page (layout "ui/PortOverview"): leave the port, the orders, the
// containers on the ship, the shop.
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/input/ButtonActionRelay.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ui/screens/PortMenuScreens.h"

namespace tide {

void buildPortOverviewScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay) {
    // The actions go through `relay` and name no port, since this one page is shared by all ports.
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/PortOverview", &parent,
                   routedActions(relay, {"exit_pressed", "orders_pressed", "ship_pressed", "shop_pressed"}));
    // Without the root or the page, no port is wired and the root is not activated here.
    tw::ui::RectTransform* page = screen.root ? screen.find("PortOverview") : nullptr;
    if (!page) return;
    for (auto& port : manager.cl_allports) {
        if (!port) continue;
        // Every port's state receives the same page and buttons; its menuController must already
        // exist.
        PortOverviewState& state = port->menuController->portOverViewState;
        state.overviewPage = &page->gameObject();
        state.unloadShipButton = componentAt<tw::ui::Button>(screen, "Ship Button");
        state.shopButton = componentAt<tw::ui::Button>(screen, "Shop Button");
    }
    // Comes after the loop, so each port's state holds its page and buttons before the root
    // becomes active.
    screen.root->gameObject().setActive(true);
}

}  // namespace tide
