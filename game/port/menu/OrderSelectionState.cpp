/*
 * Lists the port's orders, one button per slot, and turns a button press into a request for that
 * order's details page. Initialize hides every slot, then fills and shows those whose order still
 * has containers in the pickup area. A slot's number is also the order's index in
 * availableCargoSets, and the whole page relies on the two staying equal.
 */
#include "game/port/menu/OrderSelectionState.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCamera.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/hold/Crane.h"
#include "game/port/CargoSet.h"
#include "game/core/Destination.h"
#include "game/port/Port.h"
#include "game/port/menu/CranePage.h"
#include "game/port/menu/MenuActions.h"
#include "game/port/menu/OrderFacts.h"
#include "game/port/menu/PickupArea.h"

namespace tide {
namespace {

// The label and marker lists may be shorter than the button list; a slot without an entry gives
// null and is skipped.
template <class T>
T* at(const std::vector<tw::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void setText(tw::ui::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void OrderSelectionState::EnterState(const StateParameters&) { Initialize(); }

bool OrderSelectionState::HasItemsInPickupArea(const CargoSet& set) const {
    return hasItemsInPickupArea(pickupAreaCollider.get(), set);
}

void OrderSelectionState::Initialize() {
    listen(false);
    // Everything goes dark first, because the loop below touches only listed slots and would leave
    // buttons and markers from an earlier visit showing.
    for (size_t i = 0; i < orderSelectionPageOrderButtons.size(); ++i) {
        if (auto* button = at(orderSelectionPageOrderButtons, i)) button->setActive(false);
        if (auto* marker = at(orderTransformFollowers, i)) marker->gameObject().setActive(false);
    }
    moveCraneAbove(crane.get(), aboveOrdersCranePosition.get());
    const float speedKmh = activeShipTopSpeedKmh();
    bool anyListed = false;
    for (size_t i = 0; i < availableCargoSets.size() && i < orderSelectionPageOrderButtons.size(); ++i) {
        CargoSet* order = availableCargoSets[i].get();
        // A skipped order leaves its slot empty instead of moving later ones up. With order 1
        // loaded, buttons 0 and 2 show, and pressing the latter still opens order 2.
        if (!order || !HasItemsInPickupArea(*order)) continue;
        if (auto* marker = at(orderTransformFollowers, i)) {
            marker->currentTarget = &order->gameObject();
            marker->gameObject().setActive(true);
        }
        const float km = orderDistanceKm(currentPort.get(), *order);
        setText(at(orderSelectionPageOrderDestinationTexts, i),
                orderDestinationName(*order) + "(" + kilometresText(km) + " km)");
        // The full value, as if both bonuses were earned: 500 + 50 + 100 shows 650.
        setText(at(orderSelectionPageOrderValueTexts, i),
                std::to_string(order->ShippingPrice() + order->completeDeliveryBonus + order->inTimeBonus));
        setText(at(orderSelectionPageOrderBonusTimeTexts, i), std::to_string(order->i_deliveryTimeSeconds));
        setText(at(orderSelectionPageOrderTravelTexts, i),
                texts.travel(travelSeconds(km, speedKmh), order->i_deliveryTimeSeconds));
        if (auto* button = at(orderSelectionPageOrderButtons, i)) button->setActive(true);
        anyListed = true;
    }
    if (noOrdersNote) noOrdersNote->setActive(!anyListed);
    if (orderSelectionPage) orderSelectionPage->setActive(true);
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(ordersOverviewCameraStandpoint.get());
}

void OrderSelectionState::Uninitialize() {
    stopListening();
    // Clears the containers' glow, which OrderItemSelectionState turns on for orders from the same
    // list.
    for (auto& order : availableCargoSets)
        if (order) order->GlowCargoItems(false);
    if (orderSelectionPage) orderSelectionPage->setActive(false);
}

void OrderSelectionState::OnAction(const std::string& actionName) {
    if (menuAction::isExit(actionName)) {
        Uninitialize();
        ExitState.raise(PortMenuState::Overview, {});
        return;
    }
    // Four slots are known, 0 to 3; other actions come back as -1 and are only warned about,
    // leaving the page open.
    const int slot = menuAction::orderSlotOf(actionName, 4);
    if (slot < 0) {
        warnUnsupportedAction(actionName);
        return;
    }
    Uninitialize();
    // The slot goes out unchanged as the order index that OrderItemSelectionState reads from its
    // first parameter.
    ExitState.raise(PortMenuState::OrderItemSelection, {slot});
}

}  // namespace tide
