// The port menu's overview page (layout "ui/PortOverview"): the port's experience bar, and
// leave the port, the orders, the containers on the ship, the shop.
#include "game/content/screens/PortMenuScreens.h"
#include "game/content/screens/ScreenRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/input/ButtonActionRelay.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/content/screens/PortMenuScreens.h"
#include "game/content/screens/XpBarScreen.h"
#include "game/core/AssetRecords.h"

namespace tide {

// Builds one overview page and shares it among all ports: each port's state gets the same elements
// but its own name, colour and symbol. A port that joins the list later is not wired here.
void buildPortOverviewScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay) {
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/PortOverview", &parent,
                   routedActions(relay, {"exit_pressed", "orders_pressed", "ship_pressed", "shop_pressed"}));
    // Without the page element nothing is handed out and the ports' states stay untouched.
    tw::ui::RectTransform* page = screen.root ? screen.find("PortOverview") : nullptr;
    if (!page) return;
    // The port's experience bar, top left on the overview.
    tw::ui::RectTransform* barPlace = screen.find("PortXpBar");
    // The bar is optional: without its place the ports receive null and the rest of the page is
    // still wired.
    LevelingSystemProgress* bar =
        barPlace ? &buildXpBar(engine, *barPlace, LevelingSystemProgress::UpdateMode::Immediate) : nullptr;
    const PortMenuTexts& texts = AssetRecords::get().record<PortMenuTexts>();
    for (auto& port : manager.cl_allports) {
        if (!port) continue;
        port->menuController->levelingSystemProgressBar = bar;
        // Taken by reference, so the assignments below land in the port's own controller.
        PortOverviewState& state = port->menuController->portOverViewState;
        state.overviewPage = &page->gameObject();
        state.unloadShipButton = componentAt<tw::ui::Button>(screen, "Ship Button");
        state.shopButton = componentAt<tw::ui::Button>(screen, "Shop Button");
        state.cargoNote = componentAt<tw::ui::Text>(screen, "Ship Button/CargoNote");
        state.texts = texts;
        state.portTitle = componentAt<tw::ui::Text>(screen, "PortOverviewTitle/Name");
        // The name comes from the port's scene object, so renaming that object changes what the
        // state holds.
        state.portName = port->gameObject().name();
        state.portTitlePlate = componentAt<tw::ui::Image>(screen, "PortOverviewTitle");
        state.portTitleSymbol = componentAt<tw::ui::Image>(screen, "PortOverviewTitle/Symbol");
        state.portColor = port->portColor;
        state.portSymbol = port->portSymbol;
    }
    // Switches on the layout's root only. The page object's own active state is not touched here;
    // the ports' states reach it through `overviewPage`.
    screen.root->gameObject().setActive(true);
}

namespace {

// The page is registered as a side effect of initialising this constant; its value is not read in
// this file.
const bool registered = registerPortMenuPage("PortOverview", buildPortOverviewScreen);

}  // namespace
}  // namespace tide
