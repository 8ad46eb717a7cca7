/*
 * Runs a port through two cycles: putting out orders, and holding a ship from docking to release.
 * Orders are replaced by a sequence spread over frames, which clears the old ones, builds new ones
 * from templates and gives them destinations. Docking records the boat and ship, prepares the
 * menu, and then takes control, which opens that menu. Leaving the menu or the shop releases the
 * ship and has the game manager refresh the ports' cargo. Deliveries are judged against the docked
 * ship, so they count between docking and release.
 */
#include "game/port/Port.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "game/audio/AudioManager.h"
#include "game/port/GameManager.h"
#include "game/port/PortDefinition.h"
#include "game/core/GameState.h"
#include "game/input/InputComponent.h"
#include "game/input/InputManager.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoDelivery.h"
#include "game/port/Container.h"
#include "game/port/Mooring.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {

std::string Port::displayName() const {
    return definition && !definition->displayName.empty() ? definition->displayName : destinationName(portId);
}

namespace {

// An area may report the same container more than once; the list still holds it once.
void addOnce(std::vector<tw::Ref<Container>>& list, Container* c) {
    if (std::none_of(list.begin(), list.end(), [c](const tw::Ref<Container>& r) { return r.get() == c; }))
        list.emplace_back(c);
}

// Also sweeps out references whose container no longer exists, whichever container is leaving.
void removeFrom(std::vector<tw::Ref<Container>>& list, Container* c) {
    std::erase_if(list, [c](const tw::Ref<Container>& r) { return r.get() == c || !r; });
}

// One container aboard is enough. Without a game manager or an active ship the answer is false, so
// the order may then be destroyed.
bool carriedByActiveShip(const CargoSet& order) {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship) return false;
    for (auto& c : ship->loadedContainers)
        if (c && c->parentSet.get() == &order) return true;
    return false;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the menu
// and input types, and unique_ptr needs them complete to delete them.
Port::Port()
    : menuController(std::make_unique<PortMenuController>()), inputComponent(std::make_unique<InputComponent>()) {}
Port::~Port() = default;

void Port::start() {
    started_ = true;
    f_RefreshCargo();
    listenToAreas(true);
}

// The areas are wired here only once start() has run; the first time, start() does it itself.
// Later enables restore what onDisable took down.
void Port::onEnable() {
    if (cl_dockingArea) cl_dockingArea->OnDock.add(this, &Port::OnDock);
    if (started_) listenToAreas(true);
}

void Port::onDisable() {
    if (cl_dockingArea) cl_dockingArea->OnDock.remove(this, &Port::OnDock);
    listenToAreas(false);
}

// Takes each handler off before adding it, so calling this twice with true still leaves one
// subscription and no container is reported double. Areas the port lacks are skipped.
void Port::listenToAreas(bool listen) {
    auto wire = [listen, this](CargoAreaTrigger* area, void (Port::*enter)(Container*), void (Port::*leave)(Container*)) {
        if (!area) return;
        area->OnContainerEnter.remove(this, enter);
        area->OnContainerLeave.remove(this, leave);
        if (!listen) return;
        area->OnContainerEnter.add(this, enter);
        area->OnContainerLeave.add(this, leave);
    };
    wire(cl_cargoPickupAreaTrigger.get(), &Port::OnContainerEntersPickupArea, &Port::OnContainerLeavesPickupArea);
    wire(cl_cargoDeliveryAreaTrigger.get(), &Port::OnContainerEntersDeliveryArea, &Port::OnContainerLeavesDeliveryArea);
    if (cl_cargoDelivery) {
        cl_cargoDelivery->onContainerDelivery.remove(this, &Port::OnContainerDelivery);
        if (listen) cl_cargoDelivery->onContainerDelivery.add(this, &Port::OnContainerDelivery);
    }
}

void Port::update() {
    // Developer key: every port offers new orders.
    if (auto* input = tw::InputSystem::of(engine()); input && input->keyDown("R")) f_RefreshCargo();
}

void Port::f_RefreshCargo() {
    // Counts requests, including those that return below without replacing anything.
    ++cargoRefreshCount_;
    const int locations = static_cast<int>(arr_cargoSetSpawnLocations.size());
    if (locations < 2) tw::Log::warning("A port needs at least two order spawn locations", this);
    if (arr_CargoSetPrefabs.empty() || locations == 0) return;
    // The upper bound is exclusive: five locations give 2 to 5 orders, and a single one gives
    // range(1, 2), which is 1.
    const int count = tw::Random::range(std::min(2, locations), locations + 1);
    refresh_ = startSequence(c_RefreshCargo(arr_CargoSetPrefabs, count, true));
}

void Port::f_OfferRestoredOrders(const std::vector<CargoSet*>& orders) {
    // Must come first: a replacement still waiting for its frame would otherwise resume later and
    // destroy the restored orders.
    stopSequence(refresh_);
    // An order with containers aboard drops off the list but its object lives on, as its
    // containers still refer to it.
    for (auto& order : list_orders)
        if (order && !carriedByActiveShip(*order)) engine().destroy(order->gameObject());
    list_orders.clear();
    for (CargoSet* order : orders) list_orders.emplace_back(order);
}

// The templates are taken by value because the sequence outlives the call: it resumes in later
// frames and needs its own copy.
tw::Sequence Port::c_RefreshCargo(std::vector<OrderTemplate> cargosetPrefabs, int numberOfSetsToSpawn,
                                  bool randomizeDestination) {
    co_await tw::endOfFrame();
    for (auto& order : list_orders)
        // An order with containers aboard the ship stays, so their delivery still pays.
        if (order && !carriedByActiveShip(*order)) engine().destroy(order->gameObject());
    list_orders.clear();
    // Containers lying in either area go whatever order they belong to, even one spared above for
    // having others aboard the ship.
    for (auto& c : list_containersInDeliveryArea)
        if (c) engine().destroy(c->gameObject());
    list_containersInDeliveryArea.clear();
    for (auto& c : list_containersInPickupArea)
        if (c) engine().destroy(c->gameObject());
    // Waits again so that the new orders are not built in the same frame in which the old ones are
    // destroyed.
    co_await tw::endOfFrame();

    GameManager* manager = GameManager::instance();
    const int portCount = manager ? static_cast<int>(manager->cl_allports.size()) : 0;
    tw::Transform* parent = manager && manager->cargoSetParent ? &manager->cargoSetParent->transform() : nullptr;
    // Locations are filled in list order, one order apiece, so no two orders share a place. An
    // empty entry is skipped without a substitute, which leaves one order fewer.
    const int spawns = std::min<int>(numberOfSetsToSpawn, static_cast<int>(arr_cargoSetSpawnLocations.size()));
    for (int i = 0; i < spawns && !cargosetPrefabs.empty(); ++i) {
        tw::GameObject* location = arr_cargoSetSpawnLocations[static_cast<size_t>(i)].get();
        if (!location) continue;
        // Templates are drawn independently, so the same one can turn up at several locations.
        const OrderTemplate& templ =
            cargosetPrefabs[static_cast<size_t>(tw::Random::range(0, static_cast<int>(cargosetPrefabs.size())))];
        CargoSet& order = instantiateOrder(engine(), templ, containerCellSize, location->transform(), parent);
        Destination destination = order.cargoDestination;
        if (randomizeDestination && portCount >= 2) {
            // A port number counts along the game's list of ports, whatever ids they have.
            Port* drawn = nullptr;
            // With three ports this draws 1 to 3 and looks up index 0 to 2, drawing again on this
            // port or an empty entry. The limit of 100 tries keeps the loop from running forever
            // when no other port is there to be found; the template's own destination then stands.
            for (int tries = 0; tries < 100 && (!drawn || drawn == this); ++tries)
                drawn = manager->cl_allports[static_cast<size_t>(tw::Random::range(1, portCount + 1) - 1)].get();
            if (drawn && drawn != this) destination = drawn->portId;
        }
        // Only a warning: the order is offered all the same.
        if (destination == portId) tw::Log::warning("An order of this port is bound for the port itself", this);
        order.Initialize(destination);
        list_orders.emplace_back(&order);
    }
    // Emptied after the building, not beside the destruction above, so entries added during the
    // wait go too.
    list_containersInPickupArea.clear();
    // Raised last, so listeners find list_orders complete and its orders initialised.
    onOrdersReplaced.raise(this);
}

void Port::OnContainerEntersPickupArea(Container* c) { addOnce(list_containersInPickupArea, c); }
void Port::OnContainerLeavesPickupArea(Container* c) { removeFrom(list_containersInPickupArea, c); }
void Port::OnContainerEntersDeliveryArea(Container* c) { addOnce(list_containersInDeliveryArea, c); }
void Port::OnContainerLeavesDeliveryArea(Container* c) { removeFrom(list_containersInDeliveryArea, c); }

void Port::OnDock(BoatController* controllable) {
    if (!controllable) return;
    dockedBoat = controllable;
    showIndicator(false);
    // A boat without a ship of its own looks for one among its parents. If none is found it is
    // still parked and moored, and the steps that need a ship are skipped.
    dockedShip = controllable->ship ? controllable->ship.get() : controllable->gameObject().getComponentInParent<Ship>();
    if (dockedShip) dockedShip->SetIsDocked(true);
    if (cl_dockingArea) cl_dockingArea->hasDocked = true;
    // The menu gets its ship and camera point before control is taken, because f_OnStartControl
    // activates it with whatever it holds by then.
    menuController->SetLevelingSystem(levelingSystem.get());
    menuController->SetShipCameraStandPoint(dockedShip ? dockedShip->deckStandPoint.get() : nullptr);
    menuController->SetDockedShip(dockedShip.get());
    if (dockedShip) dockedShip->StopLoadedContainerTimers();
    if (auto* manager = GameManager::instance()) manager->f_SetControl(this);
    if (auto* state = GameState::instance()) {
        // Written before saving, so the save already names this port.
        state->data().lastDockedHarbour = destinationName(portId);
        state->SaveGame();
    }
    if (cl_dockingArea) {
        controllable->ParkBoat(&cl_dockingArea->gameObject());
        // The mooring is added at the first docking and used again for later ones; the release
        // clears its ship.
        Mooring* mooring = getComponent<Mooring>();
        if (!mooring) mooring = &gameObject().addComponent<Mooring>();
        mooring->berth = &cl_dockingArea->gameObject();
        mooring->ship = controllable->rigidBody;
    }
    // Listened to only while a ship is docked; ReleaseBoatFromDock takes it off again. It gives a
    // second way out, as the menu's exit handlers are gone once the port loses control.
    if (portShop) portShop->onLeaveShop.add(this, &Port::ReleaseBoatFromDock);
    onDock.raise(this);
}

void Port::f_OnStartControl() {
    hasControl_ = true;
    menuController->Activate(list_orders, i_Crane.get(), craneParkingPosition.get());
    // Leaving the menu has to do two things, hand control to the boat and let the ship go, so two
    // handlers are hung on it. f_OnEndControl removes both, otherwise the next docking would add
    // them again.
    menuController->OnExitPortMenu.add(this, &Port::SwitchControlBackToBoat);
    menuController->OnExitPortMenu.add(this, &Port::ReleaseBoatFromDock);
    if (auto* router = InputManager::instance()) router->f_AddInputComponent(inputComponent.get());
    showOtherPortsIndicators(false);
}

// Undoes f_OnStartControl but does not release the ship: dockedShip and the mooring stay as they
// are until ReleaseBoatFromDock.
void Port::f_OnEndControl() {
    hasControl_ = false;
    menuController->DeActivate();
    menuController->OnExitPortMenu.remove(this, &Port::SwitchControlBackToBoat);
    menuController->OnExitPortMenu.remove(this, &Port::ReleaseBoatFromDock);
    if (auto* router = InputManager::instance()) router->f_RemoveInputComponent(inputComponent.get());
    showOtherPortsIndicators(true);
}

void Port::SwitchControlBackToBoat() {
    if (auto* manager = GameManager::instance()) manager->f_SetControl(dockedBoat.get());
}

void Port::ReleaseBoatFromDock() {
    if (portShop) portShop->onLeaveShop.remove(this, &Port::ReleaseBoatFromDock);
    Ship* ship = dockedShip.get();
    GameState* state = GameState::instance();
    // A ship switched in the shop lies at the yard; the one in use now was placed off the port.
    const bool stillInUse = ship && ship->gameObject().activeInHierarchy() &&
                            (!state || state->data().equippedBoatId == ship->boatId);
    // Casting off comes before the reference is cleared, and only for the ship still in use;
    // moving a ship that was switched away would be pointless, as its replacement is already
    // placed.
    if (Mooring* mooring = getComponent<Mooring>()) {
        if (stillInUse && dockedBoat) mooring->castOff(*dockedBoat);
        mooring->ship = nullptr;
    }
    if (ship) {
        ship->SetIsDocked(false);
        if (dockedBoat) dockedBoat->SetSailboat();
        ship->StartLoadedContainerTimers();
        // The sound marks delivery time running again, so an empty ship leaves without it.
        if (!ship->loadedContainers.empty())
            if (auto* audio = AudioManager::instance()) audio->PlayOneShot(audioId::timestart);
    }
    if (cl_dockingArea) {
        cl_dockingArea->hasDocked = false;
        // If the docked ship has id 2 and the equipped one is now 3, the area is told outright
        // that the ship has left. A ship still in use skips this.
        if (ship && state && state->data().equippedBoatId != ship->boatId) cl_dockingArea->ExitDockingArea(true);
    }
    if (auto* manager = GameManager::instance()) manager->f_RefreshPortsCargo(this);
    showIndicator(true);
    // Cleared last, after the steps above that need it. dockedBoat is kept, so
    // SwitchControlBackToBoat still finds its boat even if it runs after the release.
    dockedShip = nullptr;
}

// Counts a delivered container and closes its order once the docked ship carries no more of it.
// With two of three containers ashore and the third aboard, the count rises but the order stays
// open; the third delivery closes it. With no ship docked nothing is counted.
void Port::OnContainerDelivery(Container* container) {
    if (!dockedShip) {
        tw::Log::warning("Docked ship is null, cannot check if there are any containers of this order are left on the ship!",
                         this);
        return;
    }
    if (container) ++deliveredContainerCount;
    if (!container || dockedShip->GetIfShipmentOfOrderLeftOnShip(container)) return;
    CargoSet* order = container->parentSet.get();
    if (!order || order->isCompleted()) return;  // paid once, however often a container comes back
    ++completedOrderCount;
    // Raised before the order is marked completed, so listeners receive the summary of an order
    // that is still open.
    onOrderCompleted.raise(order->GetDeliverySummary());
    order->SetOrderCompleted();
}

// While the menu is open the other ports' name plates would only crowd the quay and the pages.
void Port::showOtherPortsIndicators(bool visible) {
    // Leaves out this port, whose own marker is switched by docking and release instead.
    if (auto* manager = GameManager::instance())
        for (auto& port : manager->cl_allports)
            if (port && port.get() != this) port->showIndicator(visible);
}

void Port::showIndicator(bool visible) {
    if (cl_destinationIndicator) cl_destinationIndicator->setActive(visible);
}

}  // namespace tide
