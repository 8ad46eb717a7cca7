#pragma once
// The root component of every playable ship: its identity, its docked state with the dock and
// undock events, its camera stand points on board, and the saved upgrades and skin it applies.
// Sailing is done by its controller on a child object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ship/ShipModel.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class BoatController;
class CameraStandPoint;
class CargoAreaTrigger;
class Container;
struct BaseBoatStats;

class Ship : public tw::Component {
public:
    tw::Event<> OnDock;
    tw::Event<> OnUndock;
    /// Its descendants carry the ship's camera stand points.
    tw::Ref<tw::GameObject> go_CameraStandPoints;
    tw::Ref<BoatController> cl_boatcontroller;
    /// The view used while the ship lies in port.
    tw::Ref<CameraStandPoint> deckStandPoint;
    std::string boatId;
    /// The cargo-area trigger over the deck: containers entering and leaving it fill loadedContainers.
    tw::Ref<CargoAreaTrigger> containerTrigger;
    tw::Ref<tw::MeshRenderer> shipMeshRenderer;
    /// How the hull looks; it is rebuilt in the skin's colour.
    ShipModel model;
    /// The hull texture (skin) in use, as named by the ship catalogue.
    std::string hullSkin;
    /// The containers in the cargo area, in the order they entered (one may be listed twice).
    std::vector<tw::Ref<Container>> loadedContainers;
    std::vector<tw::Ref<CameraStandPoint>> arr_cameraStandpoints;
    int standPointViewIndexNr = 0;

    bool IsDocked() const { return isDocked_; }
    /// A change raises OnDock (false to true) or OnUndock (true to false); the same value does nothing.
    void SetIsDocked(bool docked);

    void AddToContainerList(Container* container);
    /// Removes the first occurrence.
    void RemoveFromContainerList(Container* container);
    /// Stops every loaded container's bonus timer; plays "timelock" when there was any.
    void StopLoadedContainerTimers();
    void StartLoadedContainerTimers();
    /// Whether a container of the same order as `container` is still on board.
    bool GetIfShipmentOfOrderLeftOnShip(const Container* container) const;

    /// Next on-board view, wrapping; the game camera glides there.
    void f_SwitchBoatviewStandpoint();
    /// When the player takes control, the camera goes to the current on-board view.
    void f_HandleBoatControlChange(bool state);
    /// Applies this ship's saved state: the top-speed level and the skin. The base stats passed
    /// in are not consulted.
    void ApplyBoatStats(const BaseBoatStats* givenStats);

    void onEnable() override;
    void onDisable() override;

private:
    bool isDocked_ = false;
};

}  // namespace tide
