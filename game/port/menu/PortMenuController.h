#pragma once
// The menu a port runs while a ship lies docked there: it owns the five pages, opens on the
// overview, goes from page to page when the active page asks (a second late for the changes
// that follow the crane lifting a container off the ship or setting one down, so the crane can
// finish), and raises OnExitPortMenu when the player leaves the port.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/port/menu/ItemPlacingState.h"
#include "game/port/menu/ItemSelectionState.h"
#include "game/port/menu/OrderItemSelectionState.h"
#include "game/port/menu/OrderSelectionState.h"
#include "game/port/menu/PortOverviewState.h"

namespace tide {

class Port;

class CameraStandPoint;
class CargoSet;
class Crane;
class LevelingSystem;
class LevelingSystemProgress;
class Ship;

class PortMenuController {
public:
    /// Seconds between a crane lift from the ship, or a set-down, and the next page.
    static constexpr float stateTransitionDuration = 1.0f;

    PortMenuController() = default;
    ~PortMenuController();
    PortMenuController(const PortMenuController&) = delete;
    PortMenuController& operator=(const PortMenuController&) = delete;

    tw::Ref<tw::GameObject> portCanvas;
    tw::Event<> OnExitPortMenu;
    PortOverviewState portOverViewState;
    OrderSelectionState orderSelectionState;
    OrderItemSelectionState orderItemSelectionState;
    ItemPlacingState itemPlacingState;
    ItemSelectionState itemSelectionState;
    tw::Ref<LevelingSystemProgress> levelingSystemProgressBar;
    IState* activeState = nullptr;
    std::map<PortMenuState, IState*> portMenuStateObjects;

    void Activate(const std::vector<tw::Ref<CargoSet>>& cargoSets, Crane* crane, const tw::GameObject* craneParkingPosition);
    /// Also takes down the page still open and drops a change that waits.
    void DeActivate();
    void SetLevelingSystem(LevelingSystem* harbourLevelingSystem);
    void SetShipCameraStandPoint(CameraStandPoint* standPoint);
    void SetDockedShip(Ship* ship);
    /// The ship's deck view, as the placing page uses it.
    CameraStandPoint* GetPortShipStandpoint() const;

    void InitializeStateObjects();
    void OnStateChangeRequest(PortMenuState NextState, const StateParameters& Parameters);
    void ChangeState(PortMenuState NextState, const StateParameters& Parameters);
    tw::Sequence ChangeStateAfterWaitForSecondsSeconds(PortMenuState NextState, StateParameters Parameters,
                                                       float seconds, std::weak_ptr<int> alive);
    /// After a delivery summary closed over the ship's containers: with nothing aboard left for
    /// `port`, the overview comes back (its orders, the shop, leaving) instead of a crane page
    /// with nothing to lift.
    void ShowOverviewWhenNothingToUnload(const Port& port);
    /// Whether a delayed change is waiting (no page is active meanwhile).
    bool changePending() const { return static_cast<bool>(pendingChange_); }

private:
    void subscribeTo(IState& state);
    tw::SequenceHandle pendingChange_;
    // Sequences on the shared runner may outlive the controller; they hold this weakly.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace tide
