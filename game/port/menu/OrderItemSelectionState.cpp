/*
 * Shows one order's details while the crane waits for one of its containers to be grabbed.
 * EnterState stores the order's index, and the other methods look the order up again through
 * activeOrder. Initialize fills the labels and hooks up the button, the map and the crane;
 * Uninitialize unhooks them and must run before ExitState is raised, since the raise can enter the
 * next page at once. The destination button follows the map's change event, so it stays right
 * whoever sets the course.
 */
#include "game/port/menu/OrderItemSelectionState.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCamera.h"
#include "game/hold/Crane.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/core/Destination.h"
#include "game/port/Port.h"
#include "game/port/menu/MenuActions.h"
#include "game/port/menu/OrderFacts.h"
#include "game/port/menu/PickupArea.h"
#include "game/ui/SizeRectToOther.h"
#include "game/core/SequenceRunner.h"

namespace tide {
namespace {

void setText(const tw::Ref<tw::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// The tags make the label draw the amount bold: 250 gives "<b>$250</b>".
std::string dollars(int amount) { return "<b>$" + std::to_string(amount) + "</b>"; }

}  // namespace

OrderItemSelectionState::~OrderItemSelectionState() = default;

// The index comes from outside through the state parameters, so it is checked against the list:
// with three orders, -1 and 3 both give null. Every caller handles null.
CargoSet* OrderItemSelectionState::activeOrder() const {
    if (activeCargoSetIndex < 0 || activeCargoSetIndex >= static_cast<int>(availableCargoSets.size())) return nullptr;
    return availableCargoSets[static_cast<size_t>(activeCargoSetIndex)].get();
}

bool OrderItemSelectionState::HasItemsInPickupArea(const CargoSet& set) const {
    return hasItemsInPickupArea(pickupAreaCollider.get(), set);
}

void OrderItemSelectionState::EnterState(const StateParameters& parameters) {
    // The first parameter is the order's index; without parameters the page opens on order 0.
    activeCargoSetIndex = parameters.empty() ? 0 : parameters[0];
    Initialize();
}

void OrderItemSelectionState::Initialize() {
    moveCraneAbove(crane.get(), aboveOrdersCranePosition.get());
    CargoSet* order = activeOrder();
    // Turns back before any input, handler or page is set up, so Uninitialize is not needed on
    // this path. The raise is heard although the state is still being entered, because
    // PortMenuController subscribes before it calls EnterState.
    if (!order || !HasItemsInPickupArea(*order)) {
        ExitState.raise(PortMenuState::OrderSelection, {});
        return;
    }
    listen(true);
    watchGrab(true);
    if (auto* camera = GameCamera::instance()) {
        const size_t slot = static_cast<size_t>(activeCargoSetIndex);
        // There may be fewer standpoints than orders; the camera then stays where it is.
        if (slot < orderCameraStandpoints.size()) camera->f_FocusOnCameraStandPoint(orderCameraStandpoints[slot].get(), 0.0f);
    }
    if (currentPort)
        for (auto& waiting : currentPort->list_containersInPickupArea)
            if (waiting && waiting->parentSet.get() == order) waiting->Glow(true);
    cranePage.showPlacingButtons(false);
    // The details page hides the rotation button; Uninitialize shows it again.
    CranePage::show(cranePage.craneCameraRotationButton, false);

    const float km = orderDistanceKm(currentPort.get(), *order);
    const int price = order->ShippingPrice();
    setText(orderDetailsDistance, "Distance: <b>" + kilometresText(km) + "km</b>");
    setText(orderDetailsTimeLimit, "Bonus time limit: <b>" + std::to_string(order->i_deliveryTimeSeconds) + " seconds</b>");
    setText(orderDetailsDestination, "Destination: <b>" + orderDestinationName(*order) + "</b>");
    setText(orderDetailsDeliveryReward, dollars(price) + ": Delivery");
    setText(orderDetailsOnTimeBonus, dollars(order->inTimeBonus) + ": In-time bonus");
    setText(orderDetailsNoMissingItems, dollars(order->completeDeliveryBonus) + ": No missing items");
    // The total adds both bonuses to the price: 500 with bonuses of 100 and 50 reads "Rewards:
    // <b>$650</b>".
    setText(orderDetailsTotalReward,
            "Rewards: " + dollars(price + order->inTimeBonus + order->completeDeliveryBonus));
    setText(orderXpText, "XP: " + std::to_string(order->orderXp));
    setText(orderDetailsTravelTime,
            texts.travel(travelSeconds(km, activeShipTopSpeedKmh()), order->i_deliveryTimeSeconds));

    if (setAsDestination)
        setAsDestination->onClick.addListener(tw::Handler<>::bind(this, &OrderItemSelectionState::SetDestination));
    // Called by hand once, as the map's event tells only of later changes and the course may
    // already be set to this port.
    showDestinationChoice();
    if (map) map->OnDestinationChange.add(this, &OrderItemSelectionState::OnMapDestinationChange);
    if (orderDetailsSubPage) orderDetailsSubPage->setActive(true);
    // A sizing still waiting from an earlier entry is stopped, so that one sequence at a time
    // works on the labels.
    if (auto* runner = SequenceRunner::instance()) {
        runner->stopSequence(sizing_);
        sizing_ = runner->startSequence(SizeRects(alive_));
    }
    cranePage.showHint(false);
    cranePage.showPage(true);
    if (crane) crane->OnAttach.add(this, &OrderItemSelectionState::f_ChangePortMenuStateOnContainerAttach);
}

// Fits the six detail rectangles once the frame in which Initialize wrote their texts has ended.
// The weak token expires with the state that owns alive_.
tw::Sequence OrderItemSelectionState::SizeRects(std::weak_ptr<int> alive) {
    co_await tw::endOfFrame();
    // Must come before any member is touched: the state may have been destroyed during the wait,
    // and the fitters with it.
    if (alive.expired()) co_return;
    for (auto* fitter : {&orderDetailsDistanceResizeRect, &orderDetailsTimeLimitResizeRect,
                         &orderDetailsDestinationResizeRect, &orderDetailsDeliveryRewardResizeRect,
                         &orderDetailsOnTimeResizeRect, &orderDetailsNoMissingItemsResizeRect})
        if (*fitter) (*fitter)->SizeRect();
}

void OrderItemSelectionState::Uninitialize() {
    stopListening();
    watchGrab(false);
    if (crane) crane->OnAttach.remove(this, &OrderItemSelectionState::f_ChangePortMenuStateOnContainerAttach);
    CranePage::show(orderDetailsSubPage, false);
    cranePage.showPage(false);
    CranePage::show(cranePage.craneCameraRotationButton, true);
    // Binding the same object and method again names the listener to remove. The button then goes
    // back to its unchosen look, so the next order does not start with this one's dimmed button.
    if (setAsDestination) {
        setAsDestination->onClick.removeListener(tw::Handler<>::bind(this, &OrderItemSelectionState::SetDestination));
        setAsDestination->setInteractable(true);
        if (auto* label = setAsDestination->gameObject().getComponentInChildren<tw::ui::Text>())
            label->setText(texts.destinationButton(false, {}));
    }
    if (map) map->OnDestinationChange.remove(this, &OrderItemSelectionState::OnMapDestinationChange);
}

void OrderItemSelectionState::OnAction(const std::string& actionName) {
    if (!menuAction::isExit(actionName)) return;
    Uninitialize();
    ExitState.raise(PortMenuState::OrderSelection, {});
}

// Limits the crane to the active order's containers; with no valid order it gets the empty static
// list and nothing to pick.
const std::vector<Container*>& OrderItemSelectionState::craneFilter() {
    static const std::vector<tw::Ref<Container>> none;
    CargoSet* order = activeOrder();
    return onlyThese(order ? order->cargoItems : none);
}

void OrderItemSelectionState::f_ChangePortMenuStateOnContainerAttach(Container*) {
    Uninitialize();
    // Names this page first and the order's index second, so the placing page knows both where the
    // container came from and which order it belongs to.
    ExitState.raise(PortMenuState::ItemPlacing, {static_cast<int>(PortMenuState::OrderItemSelection), activeCargoSetIndex});
}

// Only the map is changed here; the button is redrawn through OnMapDestinationChange, the same
// path a change made elsewhere takes.
void OrderItemSelectionState::SetDestination() {
    CargoSet* order = activeOrder();
    if (map && order) map->f_SetDestination(order->f_GetDestination());
}

void OrderItemSelectionState::OnMapDestinationChange(Port*) { showDestinationChoice(); }

void OrderItemSelectionState::showDestinationChoice() {
    CargoSet* order = activeOrder();
    if (!setAsDestination || !order) return;
    // The button says in words that the course is set, not only by dimming.
    const bool chosen = map && map->destination() == order->f_GetDestination();
    // Once the order's port is the map's destination there is nothing left to choose, so the
    // button stops taking clicks.
    setAsDestination->setInteractable(!chosen);
    if (auto* label = setAsDestination->gameObject().getComponentInChildren<tw::ui::Text>())
        label->setText(texts.destinationButton(chosen, destinationName(order->cargoDestination)));
}

}  // namespace tide
