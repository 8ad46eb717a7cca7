#pragma once
// A port: one of the harbours of the port layout. It offers a few orders in its pickup area and replaces
// them when asked (at the start, when a ship leaves another port, and by the developer key R),
// docks a ship that waited in its docking area and takes the player's control while the ship
// lies there, records itself as the last port docked at, watches its pickup and delivery areas,
// reports an order once its last container has been delivered here, and releases the ship. While
// it has control, its port menu runs (the orders, the crane, the containers aboard).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "game/input/IControllable.h"
#include "game/port/CargoSet.h"
#include "game/core/Destination.h"
#include "game/port/OrderTemplates.h"
#include "game/port/ShopEntrance.h"

namespace tide {

class BoatController;
struct PortDefinition;
class CameraStandPoint;
class CargoAreaTrigger;
class CargoDelivery;
class Container;
class Crane;
class InputComponent;
class LevelingSystem;
class PortMenuController;
class Ship;
class SimpleDockingArea;
class VisualElementUnlocker;

class Port : public tw::Component, public IControllable {
public:
    Port();
    ~Port() override;

    Destination portId = Destination::NewStrasso;
    /// What the port layout says of this port: its name, colours, places and quay (none for a
    /// port made in code).
    std::shared_ptr<const PortDefinition> definition;
    /// The name the player reads: the definition's displayName, else the id.
    std::string displayName() const;
    /// The orders this port may offer; each replacement picks among them.
    std::vector<OrderTemplate> arr_CargoSetPrefabs;
    /// World metres per container cell edge.
    float containerCellSize = 2.5f;
    /// Where new orders appear (position and rotation); at least two.
    std::vector<tw::Ref<tw::GameObject>> arr_cargoSetSpawnLocations;
    tw::Ref<CargoAreaTrigger> cl_cargoPickupAreaTrigger;
    tw::Ref<CargoAreaTrigger> cl_cargoDeliveryAreaTrigger;
    tw::Ref<CargoDelivery> cl_cargoDelivery;
    tw::Ref<SimpleDockingArea> cl_dockingArea;
    /// Where a ship starting at this port is put (position and rotation).
    tw::Ref<tw::GameObject> portBoatSpawnLocation;
    /// Where the crane's handle rests while the port menu is open.
    tw::Ref<tw::GameObject> craneParkingPosition;
    tw::Ref<Crane> i_Crane;
    /// The menu the port runs while a ship lies docked here.
    std::unique_ptr<PortMenuController> menuController;
    /// The shop reached from this port; leaving it releases the docked ship.
    tw::Ref<ShopEntrance> portShop;
    /// This port's marker on screen; hidden while a ship is docked here.
    tw::Ref<tw::GameObject> cl_destinationIndicator;
    /// This port's experience and level.
    tw::Ref<LevelingSystem> levelingSystem;
    /// The buildings and decorations this port's levels unlock, rising in the world.
    tw::Ref<VisualElementUnlocker> visual3DElementUnlocker;
    /// Shown on containers bound for this port and on its delivery area, always with the symbol.
    tw::Color portColor{1.0f};
    std::string portSymbol;

    // Run time.
    std::vector<tw::Ref<CargoSet>> list_orders;
    std::vector<tw::Ref<Container>> list_containersInPickupArea;
    std::vector<tw::Ref<Container>> list_containersInDeliveryArea;
    tw::Ref<BoatController> dockedBoat;
    tw::Ref<Ship> dockedShip;
    std::unique_ptr<InputComponent> inputComponent;
    /// Containers delivered here and orders completed here in this run.
    int deliveredContainerCount = 0;
    int completedOrderCount = 0;
    tw::Event<Port*> onDock;
    tw::Event<const CargoSet::DeliverySummary&> onOrderCompleted;
    /// Raised once a replacement of the orders has put the new ones out.
    tw::Event<Port*> onOrdersReplaced;
    /// Replaces the orders: two up to one per spawn location, bound for other ports.
    void f_RefreshCargo();
    tw::Sequence c_RefreshCargo(std::vector<OrderTemplate> cargosetPrefabs, int numberOfSetsToSpawn,
                                bool randomizeDestination);
    int cargoRefreshCount() const { return cargoRefreshCount_; }
    /// Offers these orders (made again from a saved voyage) instead of the current ones; a
    /// replacement under way is dropped.
    void f_OfferRestoredOrders(const std::vector<CargoSet*>& orders);
    tw::GameObject* f_GetPortSpawnLocationForBoat() const { return portBoatSpawnLocation.get(); }
    void OnContainerDelivery(Container* container);

    void f_OnStartControl() override;
    void f_OnEndControl() override;
    bool hasControl() const { return hasControl_; }

    void OnDock(BoatController* controllable);
    void SwitchControlBackToBoat();
    void ReleaseBoatFromDock();
    void OnContainerEntersPickupArea(Container* container);
    void OnContainerLeavesPickupArea(Container* container);
    void OnContainerEntersDeliveryArea(Container* container);
    void OnContainerLeavesDeliveryArea(Container* container);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void showIndicator(bool visible);
    void showOtherPortsIndicators(bool visible);
    void listenToAreas(bool listen);
    int cargoRefreshCount_ = 0;
    tw::SequenceHandle refresh_;
    bool hasControl_ = false;
    bool started_ = false;
};

}  // namespace tide
