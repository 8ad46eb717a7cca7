// The port menu's order list (layout "ui/OrderSelection"): a button per order slot with the
// order's destination, value, time limit and the ship's time at top speed, and a marker per slot
// that follows the order's stack in the world.
#include "game/content/screens/PortMenuScreens.h"
#include "game/content/screens/ScreenRegistry.h"
#include "engine/ui/Text.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "engine/resources/Resources.h"
#include "game/content/screens/PortMenuScreens.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// Must agree with the order_0 to order_3 actions below and with the numbered buttons and markers
// in the layout.
constexpr int kSlots = 4;
constexpr float kMarkerHeight = 9.0f;  // m above the order's base, over its stack

}  // namespace

void buildOrderSelectionScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                               ButtonActionRelay& relay) {
    // The presses go through the relay instead of to a port directly, since the page is built once
    // and serves several ports.
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/OrderSelection", &parent,
                   routedActions(relay, {"exit_pressed", "order_0_pressed", "order_1_pressed", "order_2_pressed",
                                         "order_3_pressed"}));
    tw::ui::RectTransform* page = screen.root ? screen.find("OrderSelection") : nullptr;
    if (!page) return;
    // The followers are made once, before the loop over the ports; adding them inside it would put
    // another follower on the same marker for each port.
    std::vector<tw::Ref<OffOnScreenIndicator>> markers;
    for (int i = 0; i < kSlots; ++i) {
        tw::ui::RectTransform* marker = screen.find("Order Marker " + std::to_string(i));
        // A missing marker is skipped without leaving a gap, so places in this list match slot
        // numbers only when the layout has all four.
        if (!marker) continue;
        auto& follow = marker->gameObject().addComponent<OffOnScreenIndicator>();
        follow.offset = {0, kMarkerHeight, 0};
        markers.emplace_back(&follow);
    }
    const PortMenuTexts& texts = AssetRecords::get().record<PortMenuTexts>();
    // Each port's state points at the same page, buttons and followers. The port's menuController
    // must already exist, as it is used unchecked.
    for (auto& port : manager.cl_allports) {
        if (!port) continue;
        OrderSelectionState& state = port->menuController->orderSelectionState;
        state.orderSelectionPage = &page->gameObject();
        if (tw::ui::RectTransform* note = screen.find("NoOrdersNote")) state.noOrdersNote = &note->gameObject();
        state.orderTransformFollowers = markers;
        state.texts = texts;
        for (int i = 0; i < kSlots; ++i) {
            const std::string slot = "Order Button " + std::to_string(i);
            tw::ui::RectTransform* button = screen.find(slot);
            if (!button) continue;
            // The button and its four texts are appended together, so one index names one order
            // across the five lists. A missing text is kept as an empty entry to hold its place,
            // while a missing button skips the slot in all five. The lists are added to, not
            // replaced, so building the page twice for the same ports would double them.
            state.orderSelectionPageOrderButtons.emplace_back(&button->gameObject());
            state.orderSelectionPageOrderDestinationTexts.emplace_back(componentAt<tw::ui::Text>(screen, slot + "/Destination"));
            state.orderSelectionPageOrderValueTexts.emplace_back(componentAt<tw::ui::Text>(screen, slot + "/Value"));
            state.orderSelectionPageOrderBonusTimeTexts.emplace_back(componentAt<tw::ui::Text>(screen, slot + "/Time"));
            state.orderSelectionPageOrderTravelTexts.emplace_back(componentAt<tw::ui::Text>(screen, slot + "/Travel"));
        }
    }
    screen.root->gameObject().setActive(true);
}

namespace {

// Runs at program start, which makes the page known by name before the screens are built.
const bool registered = registerPortMenuPage("OrderSelection", buildOrderSelectionScreen);

}  // namespace
}  // namespace tide
