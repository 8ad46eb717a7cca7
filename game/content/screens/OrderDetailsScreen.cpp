// The port menu's order details (layout "ui/OrderDetails"): the order's rewards, distance,
// time limit, destination and experience, the ship's time at top speed, and the button that
// makes the order's destination the map's.
#include "game/content/screens/PortMenuScreens.h"
#include "game/content/screens/ScreenRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/map/Map.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "engine/resources/Resources.h"
#include "game/content/screens/PortMenuScreens.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// Returns the first Map among the engine's objects, or null. The map screen must therefore be
// built before this page for the details to reach it.
Map* findMap(tw::Engine& engine) {
    for (auto& object : engine.objects())
        if (Map* map = object->getComponent<Map>()) return map;
    return nullptr;
}

}  // namespace

void buildOrderDetailsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                             ButtonActionRelay& relay) {
    (void)relay;  // its only button is answered by the details page itself
    // The layout's action is declared without a handler; the button itself is handed to the
    // selection state further down.
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/OrderDetails", &parent, {{"setDestination", nullptr}});
    tw::ui::RectTransform* page = screen.root ? screen.find("OrderDetails") : nullptr;
    if (!page) return;
    Map* map = findMap(engine);
    const PortMenuTexts& texts = AssetRecords::get().record<PortMenuTexts>();
    // Wraps the lookup in a reference, which is empty when the layout lacks that label.
    auto label = [&](const char* name) { return tw::Ref<tw::ui::Text>(componentAt<tw::ui::Text>(screen, name)); };
    // There is one page, shared by the ports: each port's menu state gets references to the same
    // labels and button, so whichever port is open writes into them. A port's menuController must
    // exist by now, since it is used without a check.
    for (auto& port : manager.cl_allports) {
        if (!port) continue;
        OrderItemSelectionState& state = port->menuController->orderItemSelectionState;
        state.orderDetailsSubPage = &page->gameObject();
        state.orderDetailsDestination = label("Order Destination");
        state.orderDetailsDistance = label("Order Distance");
        state.orderDetailsTimeLimit = label("Order Time Limit");
        state.orderDetailsTravelTime = label("Order Travel");
        state.orderDetailsDeliveryReward = label("Order Delivery Reward");
        state.orderDetailsOnTimeBonus = label("Order On Time Bonus");
        state.orderDetailsNoMissingItems = label("Order No Missing Items");
        state.orderDetailsTotalReward = label("Order Total Reward");
        state.orderXpText = label("Order Xp");
        state.setAsDestination = componentAt<tw::ui::Button>(screen, "Set Destination Button");
        state.map = map;
        // The texts are copied into each state, unlike the labels.
        state.texts = texts;
    }
    screen.root->gameObject().setActive(true);
}

namespace {

// Initialising this constant at program start enters the builder under its page name; the value
// itself isn't read here.
const bool registered = registerPortMenuPage("OrderDetails", buildOrderDetailsScreen);

}  // namespace
}  // namespace tide
