#pragma once
// A container hangs on the crane: the crane brings it over the ship (or, for a container bound
// for this port that came off the ship, over the drop-off grid of the delivery area, which shows
// only then), the detach, rotate and back buttons show once it is there, and the pointer moves
// the container over the grid. When it is set down the menu goes back, a second later, to the
// page it came from (for an order, the same order's details); back (the button or a key) first
// carries it back to where it was lifted from.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/port/menu/CraneState.h"

namespace tide {

class CameraStandPoint;
class Container;
class Crane;
class Port;
class Voxel;

class ItemPlacingState : public CraneState {
public:
    /// The drop-off grid of the port's delivery area.
    tw::Ref<Voxel> deliveryVoxel;
    tw::Ref<tw::GameObject> aboveShipCranePosition;
    tw::Ref<tw::GameObject> aboveDropoffAreaCranePosition;
    tw::Ref<Port> currentPort;
    tw::Ref<CameraStandPoint> deliveryGridCameraStandpoint;
    tw::Ref<CameraStandPoint> shipCameraStandpoint;
    /// The order slot to come back to; none when the container came from the ship.
    std::optional<int32_t> lastSelectedOrder;

    void EnterState(const StateParameters& parameters) override;
    void Initialize(PortMenuState returnState, std::optional<int32_t> lastSelectedOrder);
    void Uninitialize() override;
    void ExitToOrderItemSelectionOnDetach();
    void ExitToItemSelectionOnDetach();
    void OnAction(const std::string& actionName) override;

protected:
    /// None: the pointer moves the container carried.
    const std::vector<Container*>& craneFilter() override { return kNoFilter; }

private:
    void showDeliveryGrid(bool shown) const;
    void focusOn(const tw::Ref<CameraStandPoint>& standPoint) const;
    /// The buttons show once the crane is there; the page may be gone by then.
    std::function<void()> showButtonsOnArrival();
    /// The set-down, turn and back buttons.
    static void showPlacingControls(const CranePage& page, bool shown);
    static const std::vector<Container*> kNoFilter;
    /// Back was tapped while the crane still carried the container over: shared with the
    /// arrival, which puts it back instead of showing the placing buttons.
    std::shared_ptr<bool> backPending_ = std::make_shared<bool>(false);
};

}  // namespace tide
