/*
 * Drives the port menu as a state machine with at most one active page. A page takes itself down
 * and raises ExitState; OnStateChangeRequest then unsubscribes from it and enters the next page,
 * either at once or after a wait when the crane has to move. During that wait activeState is null
 * and pendingChange_ holds the sequence, which Activate and DeActivate stop. Activate must fill
 * the state table before any page is entered, since requests are looked up there.
 */
#include "game/port/menu/PortMenuController.h"

#include "engine/core/GameObject.h"
#include "game/camera/CameraStandPoint.h"
#include "game/hold/Crane.h"
#include "game/port/Container.h"
#include "game/progression/LevelingSystemProgress.h"
#include "game/ship/Ship.h"
#include "game/core/SequenceRunner.h"

namespace tide {

PortMenuController::~PortMenuController() = default;

void PortMenuController::Activate(const std::vector<tw::Ref<CargoSet>>& cargoSets, Crane* crane,
                                  const tw::GameObject* craneParkingPosition) {
    // A change still waiting from before would otherwise fire later and put its page over the
    // overview.
    if (auto* runner = SequenceRunner::instance(); runner && pendingChange_) runner->stopSequence(pendingChange_);
    pendingChange_ = {};
    // Both pages get the same list in the same order, because the list page passes on only an
    // index.
    orderSelectionState.availableCargoSets = cargoSets;
    orderItemSelectionState.availableCargoSets = cargoSets;
    InitializeStateObjects();
    if (levelingSystemProgressBar) levelingSystemProgressBar->gameObject().setActive(true);
    if (portCanvas) portCanvas->setActive(true);
    // Puts the crane's handle at its parking place before the overview opens; without a crane,
    // handle or parking place it stays where it is.
    if (crane && crane->crane_handle && craneParkingPosition)
        crane->crane_handle->transform().setPositionAndRotation(craneParkingPosition->transform().position(),
                                                                craneParkingPosition->transform().rotation());
    activeState = &portOverViewState;
    if (portOverViewState.ExitState.empty()) subscribeTo(portOverViewState);
    activeState->EnterState({});
}

void PortMenuController::DeActivate() {
    // Control can be taken from the port on any page: the page goes down and no change follows.
    if (auto* runner = SequenceRunner::instance(); runner && pendingChange_) runner->stopSequence(pendingChange_);
    pendingChange_ = {};
    // Unsubscribes first, so that a request raised while the page goes down starts no new page.
    // During a pending change activeState is null, and the page, already taken down by itself, is
    // not taken down twice.
    if (activeState) {
        activeState->ExitState.remove(this, &PortMenuController::OnStateChangeRequest);
        activeState->Uninitialize();
        activeState = nullptr;
    }
    if (portCanvas) portCanvas->setActive(false);
    if (levelingSystemProgressBar) levelingSystemProgressBar->gameObject().setActive(false);
}

void PortMenuController::SetLevelingSystem(LevelingSystem* harbourLevelingSystem) {
    if (levelingSystemProgressBar) levelingSystemProgressBar->SetLevelingSystem(harbourLevelingSystem);
}

void PortMenuController::SetShipCameraStandPoint(CameraStandPoint* standPoint) {
    itemPlacingState.shipCameraStandpoint = standPoint;
    itemSelectionState.shipCameraStandpoint = standPoint;
}

void PortMenuController::SetDockedShip(Ship* ship) {
    itemSelectionState.dockedShip = ship;
    portOverViewState.dockedShip = ship;
}

// Leaves the unloading page once the ship carries nothing bound for this port; one container with
// this port as its destination keeps it open. On other pages, and while a change waits, it does
// nothing.
void PortMenuController::ShowOverviewWhenNothingToUnload(const Port& port) {
    if (activeState != &itemSelectionState) return;
    if (const Ship* ship = itemSelectionState.dockedShip.get())
        for (const auto& c : ship->loadedContainers)
            if (c && c->cl_destination.get() == &port) return;
    // The page did not ask to leave, so the controller does its part here: unsubscribe, take it
    // down, then enter the overview without a wait.
    activeState->ExitState.remove(this, &PortMenuController::OnStateChangeRequest);
    activeState->Uninitialize();
    ChangeState(PortMenuState::Overview, {});
}

CameraStandPoint* PortMenuController::GetPortShipStandpoint() const { return itemPlacingState.shipCameraStandpoint.get(); }

void PortMenuController::InitializeStateObjects() {
    portMenuStateObjects = {
        {PortMenuState::Overview, &portOverViewState},
        {PortMenuState::OrderSelection, &orderSelectionState},
        {PortMenuState::OrderItemSelection, &orderItemSelectionState},
        {PortMenuState::ItemPlacing, &itemPlacingState},
        {PortMenuState::ItemSelection, &itemSelectionState},
    };
}

void PortMenuController::subscribeTo(IState& state) {
    state.ExitState.remove(this, &PortMenuController::OnStateChangeRequest);  // never twice
    state.ExitState.add(this, &PortMenuController::OnStateChangeRequest);
}

void PortMenuController::OnStateChangeRequest(PortMenuState NextState, const StateParameters& Parameters) {
    if (activeState) activeState->ExitState.remove(this, &PortMenuController::OnStateChangeRequest);
    // Asking for None from the overview means leaving the menu. Only the event is raised;
    // activeState keeps pointing at the overview, so DeActivate can still take it down.
    if (NextState == PortMenuState::None && activeState == &portOverViewState) {
        OnExitPortMenu.raise();
        return;
    }
    auto next = portMenuStateObjects.find(NextState);
    if (next == portMenuStateObjects.end() || !next->second) return;
    IState* target = next->second;
    // Waits between placing and either selection page, and from the ship's containers to placing.
    // The step from an order's containers to placing is not among them and happens at once.
    const bool afterCraneMove =
        (activeState == &itemPlacingState && (target == &itemSelectionState || target == &orderItemSelectionState)) ||
        (activeState == &itemSelectionState && target == &itemPlacingState);
    if (afterCraneMove) {
        // Without a runner nothing could time the wait, so the code falls through to an immediate
        // change.
        if (auto* runner = SequenceRunner::instance()) {
            activeState = nullptr;  // none while the change waits
            pendingChange_ =
                runner->startSequence(ChangeStateAfterWaitForSecondsSeconds(NextState, Parameters, stateTransitionDuration, alive_));
            return;
        }
    }
    ChangeState(NextState, Parameters);
}

void PortMenuController::ChangeState(PortMenuState NextState, const StateParameters& Parameters) {
    auto next = portMenuStateObjects.find(NextState);
    if (next == portMenuStateObjects.end() || !next->second) return;
    // activeState and the subscription must be in place before EnterState, because a page can ask
    // to leave while being entered, as OrderItemSelectionState does when its order has nothing
    // left to load.
    activeState = next->second;
    subscribeTo(*activeState);
    activeState->EnterState(Parameters);
}

// The parameters are taken by value, since the caller's reference may be gone when the wait ends.
tw::Sequence PortMenuController::ChangeStateAfterWaitForSecondsSeconds(PortMenuState NextState, StateParameters Parameters,
                                                                       float seconds, std::weak_ptr<int> alive) {
    co_await tw::waitSeconds(seconds);
    if (alive.expired()) co_return;  // the port went while the change waited
    // Cleared before the change: if the entered page starts another delayed change, its handle is
    // kept and not wiped afterwards.
    pendingChange_ = {};
    ChangeState(NextState, Parameters);
}

}  // namespace tide
