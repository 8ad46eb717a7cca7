#include "game/port/menu/ItemPlacingState.h"

#include <memory>

#include "game/camera/GameCamera.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/menu/MenuActions.h"

namespace tide {

const std::vector<Container*> ItemPlacingState::kNoFilter;

void ItemPlacingState::EnterState(const StateParameters& parameters) {
    showDeliveryGrid(false);
    const auto returnState = parameters.empty() ? PortMenuState::None : static_cast<PortMenuState>(parameters[0]);
    // Two parameters mean an order: {OrderItemSelection, 2} keeps slot 2, while {ItemSelection}
    // alone leaves none.
    lastSelectedOrder = parameters.size() == 2 ? std::optional<int32_t>(parameters[1]) : std::nullopt;
    Initialize(returnState, lastSelectedOrder);
}

void ItemPlacingState::Initialize(PortMenuState returnState, std::optional<int32_t> order) {
    lastSelectedOrder = order;
    listen(true);
    cranePage.showExitButton(false);
    if (returnState == PortMenuState::ItemSelection) {
        Container* carried = crane ? crane->GetAttachedContainer() : nullptr;
        if (carried && currentPort && carried->cl_destination.get() == currentPort.get()) {
            showDeliveryGrid(true);
            focusOn(deliveryGridCameraStandpoint);
            showPlacingControls(cranePage, false);
            moveCraneAbove(crane.get(), aboveDropoffAreaCranePosition.get(), 2.0f, true, showButtonsOnArrival());
        } else {
            showPlacingControls(cranePage, true);
            focusOn(shipCameraStandpoint);
        }
        if (crane) crane->OnDetach.add(this, &ItemPlacingState::ExitToItemSelectionOnDetach);
    } else if (returnState == PortMenuState::OrderItemSelection) {
        showPlacingControls(cranePage, false);
        focusOn(shipCameraStandpoint);
        moveCraneAbove(crane.get(), aboveShipCranePosition.get(), 2.0f, true, showButtonsOnArrival());
        if (crane) crane->OnDetach.add(this, &ItemPlacingState::ExitToOrderItemSelectionOnDetach);
    }
    // Back works while the crane is still on its way: the lift is undone once it is there.
    cranePage.showExitButton(true);
    cranePage.showHint(true);
    cranePage.showPage(true);
}

std::function<void()> ItemPlacingState::showButtonsOnArrival() {
    // The crane may arrive after the page was left; the page object tells.
    CranePage page = cranePage;
    tw::Ref<Crane> carrier = crane;
    return [page, carrier, pending = backPending_] {
        if (*pending) {
            *pending = false;
            if (carrier && carrier->PutBack()) return;
        }
        showPlacingControls(page, true);
    };
}

void ItemPlacingState::showPlacingControls(const CranePage& page, bool shown) {
    page.showPlacingButtons(shown);
    page.showExitButton(shown);  // Back puts the container back where it came from
}

void ItemPlacingState::Uninitialize() {
    stopListening();
    if (crane) {  // the page may be taken down before the container is set down
        crane->OnDetach.remove(this, &ItemPlacingState::ExitToItemSelectionOnDetach);
        crane->OnDetach.remove(this, &ItemPlacingState::ExitToOrderItemSelectionOnDetach);
    }
    lastSelectedOrder.reset();
    *backPending_ = false;
    cranePage.showExitButton(true);
    cranePage.showPage(false);
    showDeliveryGrid(false);
}

void ItemPlacingState::ExitToOrderItemSelectionOnDetach() {
    if (crane) crane->OnDetach.remove(this, &ItemPlacingState::ExitToOrderItemSelectionOnDetach);
    // Not a blocking move, so input is not held up while the crane travels back.
    moveCraneAbove(crane.get(), aboveShipCranePosition.get());
    // Read before Uninitialize, which resets lastSelectedOrder.
    const int slot = lastSelectedOrder.value_or(0);
    Uninitialize();
    ExitState.raise(PortMenuState::OrderItemSelection, {slot});
}

void ItemPlacingState::ExitToItemSelectionOnDetach() {
    if (crane) crane->OnDetach.remove(this, &ItemPlacingState::ExitToItemSelectionOnDetach);
    moveCraneAbove(crane.get(), aboveShipCranePosition.get());
    Uninitialize();
    ExitState.raise(PortMenuState::ItemSelection, {});
}

void ItemPlacingState::OnAction(const std::string& actionName) {
    if (!crane) return;
    // Back cancels the lift: once the container is down at its old place, the detach leads
    // back to the page it came from, as a set-down does.
    if (menuAction::isExit(actionName)) {
        if (crane->IsBusyWithBlockingMove() && crane->GetAttachedContainer()) {
            *backPending_ = true;  // still carrying it over: back it goes once it is there
            showPlacingControls(cranePage, false);
        } else if (crane->PutBack()) {
            showPlacingControls(cranePage, false);
        }
        return;
    }
    crane->f_OnAction(actionName);
}

void ItemPlacingState::showDeliveryGrid(bool shown) const {
    if (deliveryVoxel) deliveryVoxel->gameObject().setActive(shown);
}

void ItemPlacingState::focusOn(const tw::Ref<CameraStandPoint>& standPoint) const {
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(standPoint.get());
}

}  // namespace tide
