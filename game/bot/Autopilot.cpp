/*
 * Plays one delivery as a state machine. Each update checks the stage's time limit and any pause
 * left by the last tap, then runs the handler of the current stage, which reads the game's state
 * and sends input to the driver. Handlers judge success by reading the game again in a later
 * frame, and change stage through enter, giveUp or finish. The pickup port is fixed when sailing
 * starts, the order and destination in ChooseOrder, and the later stages rely on them. At sea,
 * planRoute hands a berth route to the helmsman and sail turns its steering into stick deflection.
 */
#include "game/bot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/bot/CraneHand.h"
#include "game/map/Map.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/input/InterfaceLocator.h"
#include "game/input/WorldLocator.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/summary/OrderSummary.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/tutorial/TutorialManager.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// Besides being the control that sail deflects, its presence on screen serves as the sign that the
// ship can be sailed.
constexpr const char* kStick = "BoatJoystick";
constexpr double kAfterTap = 0.4;       // s for a page or the crane to answer a tap
constexpr double kSummaryWait = 5.0;    // s for the delivery summary to open
constexpr float kStuckSpeed = 0.3f;     // m/s below which a ship under throttle is caught
// Pushing without moving for six seconds starts a reversal; that lasts another six before the
// route is planned afresh.
constexpr double kStuckSeconds = 6.0;
constexpr double kBackOffSeconds = 6.0;

// One decimal, so 12.34 becomes "12.3 s".
std::string seconds(double s) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << s << " s";
    return out.str();
}

/// "1 container", "3 containers".
std::string counted(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

std::string portName(const Port* port) { return port ? port->gameObject().name() : std::string("no port"); }

bool aboard(const Ship& ship, const Container* container) {
    return std::any_of(ship.loadedContainers.begin(), ship.loadedContainers.end(),
                       [&](const tw::Ref<Container>& c) { return c.get() == container; });
}

// A plain sum of cells that ignores shape: an order can pass this count in chooseOrder and still
// be awkward to place. Empty references add nothing.
int cellsOf(const CargoSet& order) {
    int cells = 0;
    for (auto& c : order.cargoItems)
        if (c) cells += c->cellCount();
    return cells;
}

}  // namespace

// The texts also complete the log line "gave up while ..." in giveUp, so each stage that can time
// out is worded as an activity.
const char* Autopilot::stageName(Stage stage) {
    switch (stage) {
        case Stage::WaitForShip: return "waiting for the ship";
        case Stage::SailToPickup: return "sailing to the nearest port";
        case Stage::DockAtPickup: return "docking at the pickup port";
        case Stage::OpenOrders: return "opening the orders";
        case Stage::ChooseOrder: return "choosing an order";
        case Stage::LoadContainers: return "loading the containers";
        case Stage::LeavePickup: return "leaving the pickup port";
        case Stage::SetDestination: return "setting the map destination";
        case Stage::SailToDestination: return "sailing to the destination";
        case Stage::DockAtDestination: return "docking at the destination";
        case Stage::OpenShip: return "opening the ship's containers";
        case Stage::UnloadContainers: return "unloading the containers";
        case Stage::Summary: return "closing the delivery summary";
        case Stage::Done: return "done";
        case Stage::GaveUp: return "given up";
    }
    return "?";
}

// The stored record replaces whatever settings held before. It has to be read first because the
// helmsman is built from its helm part; the hazards are loaded once and reused by every later
// plan.
void Autopilot::awake() {
    settings = AssetRecords::get().record<AutopilotSettings>();
    helm_ = Helmsman(settings.helm);
    hazards_ = loadSeaHazards();
}

// Plans from the ship's present position, so it can be called again under way. Without a ship it
// returns quietly and the helmsman keeps the route it had.
void Autopilot::planRoute(Port& to, const Port* from) {
    Ship* s = ship();
    if (!s || !s->cl_boatcontroller) return;
    const BerthPlace target = berthOf(to);
    std::optional<BerthPlace> departure;
    // Left empty when no port is given; the planner then receives a null departure.
    if (from) departure = berthOf(*from);
    BerthRoute route = planBerthRoute(target, s->cl_boatcontroller->transform().position(), approachOf(settings.helm),
                                      departure ? &*departure : nullptr, hazards_);
    // Points beyond three count as detours: a route of five points logs "2 detours", one of three
    // logs nothing. The text is built before the route is moved into the helmsman below.
    std::string detours =
        route.points.size() > 3 ? " with " + counted(static_cast<int>(route.points.size()) - 3, "detour") : "";
    helm_.follow(std::move(route));
    if (!detours.empty()) tw::Log::log("Autopilot: the way to " + portName(&to) + " runs" + detours);
}

// Undoes the registration made in chooseOrder, so the port does not call a component that is gone.
void Autopilot::onDestroy() {
    if (destination_) destination_->onOrderCompleted.remove(this, &Autopilot::onOrderCompleted);
}

double Autopilot::now() const { return engine().time().time; }

bool Autopilot::showing(const char* control) const { return controls && controls(control).has_value(); }

// Tests the point against each control's box, edges included. A control centred at (100, 50) with
// half extent (40, 20) covers x 60 to 140 and y 30 to 70, so (140, 70) is under it. Names the
// locator cannot place are skipped, and without a locator nothing is covered.
bool Autopilot::underControl(glm::vec2 point) const {
    if (!controls) return false;
    for (const std::string& name : settings.tapsKeepClearOf)
        if (auto placed = controls(name)) {
            const glm::vec2 d = glm::abs(point - placed->centre);
            if (d.x <= placed->halfExtent.x && d.y <= placed->halfExtent.y) return true;
        }
    return false;
}

bool Autopilot::tappable(const Container& container) const {
    auto at = CraneHand::containerPoint(container);
    return at && !underControl(*at);
}

// The order of the names is their priority. A successful tap also starts a pause, so no handler
// runs again until the game has had time to react.
bool Autopilot::tapFirstShowing(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (showing(name)) {
            driver->tap(name);
            pauseFor(kAfterTap);
            return true;
        }
    return false;
}

// Holds back the handlers only: the stage's clock runs on, and update checks the limit before the
// pause. A new call replaces the earlier pause instead of adding to it.
void Autopilot::pauseFor(double s) { waitUntil_ = now() + s; }

// Looked up afresh at each call instead of being kept, so callers must expect null, as while no
// manager exists yet.
Ship* Autopilot::ship() const {
    auto* manager = engine().findObjectOfType<GameManager>();
    return manager ? manager->GetActiveShip() : nullptr;
}

Crane* Autopilot::craneOf(Port& port) const { return port.i_Crane.get(); }

// Resetting stageStart_ gives the new stage its full time limit. waitUntil_ is left alone, so a
// pause set just before a change of stage still holds in the next one.
void Autopilot::enter(Stage stage, const std::string& line) {
    stage_ = stage;
    stageStart_ = now();
    stuckSince_ = now();  // time spent in port is no time caught at sea
    moving_ = nullptr;  // the same container may be moved again, off the ship
    if (!line.empty()) tw::Log::log("Autopilot: " + line);
}

void Autopilot::giveUp(const std::string& why) {
    releaseStick();
    // Composed before stage_ changes, because the text names the stage that failed.
    gaveUpReason_ = std::string(stageName(stage_)) + ": " + why;
    stage_ = Stage::GaveUp;
    // started_ is -1 until a ship is ready. Raising it to 0 makes a run that fails at 90 s of game
    // time without a ship log 90.0 s, not 91.0 s.
    tw::Log::error("Autopilot: gave up while " + gaveUpReason_ + " (after " + seconds(now() - std::max(0.0, started_)) +
                   ")");
    if (quitWhenFinished) engine().requestQuit();
}

void Autopilot::finish() {
    releaseStick();
    stage_ = Stage::Done;
    // This is the time stored when the port reported completion, so paging through the summary
    // does not lengthen it.
    std::string took = deliverySeconds_ ? seconds(*deliverySeconds_) : std::string("an unknown time");
    tw::Log::log("Autopilot: delivery complete: " + counted(delivered_, "container") + " from " +
                 portName(pickup_.get()) + " to " + portName(destination_.get()) + " in " + took + " of game time");
    if (quitWhenFinished) engine().requestQuit();
}

// Releases only a stick that sail has deflected; the flag makes repeated calls harmless, so every
// way out of sailing can call it.
void Autopilot::releaseStick() {
    if (stickHeld_ && driver) driver->release(kStick);
    stickHeld_ = false;
}

// Called by the destination port. Only the first report counts: it fixes the delivery time, and
// unloadContainers sees the flag the next time it runs.
void Autopilot::onOrderCompleted(const CargoSet::DeliverySummary&) {
    if (orderCompleted_) return;
    orderCompleted_ = true;
    deliverySeconds_ = now() - started_;
}

float Autopilot::limitFor(Stage stage) const {
    const StageLimits& l = settings.limits;
    switch (stage) {
        case Stage::WaitForShip: return l.ship;
        case Stage::SailToPickup:
        case Stage::SailToDestination: return l.sail;
        case Stage::DockAtPickup:
        case Stage::DockAtDestination: return l.dock;
        case Stage::LoadContainers:
        // Scales with the order: a limit of 60 s per container gives 180 s for three. An order
        // size of 0 counts as one, so the limit does not drop to zero.
        case Stage::UnloadContainers: return l.container * static_cast<float>(std::max(1, orderSize_));
        case Stage::Summary: return l.summary;
        case Stage::Done:
        case Stage::GaveUp: return std::numeric_limits<float>::max();
        default: return l.menu;
    }
}

void Autopilot::update() {
    if (finished() || !driver) return;
    // Checked before the pause, so a handler that keeps tapping without progress still runs out of
    // time.
    if (now() - stageStart_ > limitFor(stage_)) {
        giveUp(stage_ == Stage::WaitForShip ? "the scene shows no ship to sail after " + seconds(limitFor(stage_))
                                            : "it took longer than " + seconds(limitFor(stage_)));
        return;
    }
    if (now() < waitUntil_) return;
    switch (stage_) {
        case Stage::WaitForShip: {
            // The autopilot is no new player: a tutorial waiting for one leaves the run to it.
            if (auto* tutorial = engine().findObjectOfType<TutorialManager>(); tutorial && tutorial->running())
                tutorial->StopForThisRun();
            Ship* s = ship();
            auto* manager = engine().findObjectOfType<GameManager>();
            // The splash and the scene's loading count here; a scene without a ship gives up.
            if (!s || !manager || !s->cl_boatcontroller || !s->cl_boatcontroller->hasControl() || !showing(kStick))
                return;
            // The delivery clock starts here, once the ship can be steered, so loading the scene
            // does not count.
            started_ = now();
            Port* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            glm::vec3 here = s->cl_boatcontroller->transform().position();
            // Compares straight-line distances to the berths, not the lengths of routes. On a tie
            // the earlier port stays: 120, 80, 80 picks the second.
            for (auto& port : manager->cl_allports) {
                if (!port) continue;
                float d = glm::distance(here, berthOf(*port).berth);
                if (d < best) {
                    best = d;
                    nearest = port.get();
                }
            }
            if (!nearest) return giveUp("the scene has no ports");
            pickup_ = nearest;
            // Must come before the log line below, which asks the helmsman for the distance left
            // on this new route.
            planRoute(*nearest, nullptr);
            return enter(Stage::SailToPickup, "sailing to " + portName(nearest) + " (" +
                                                  std::to_string(static_cast<int>(helm_.distanceLeft(here))) + " m)");
        }
        case Stage::SailToPickup: return sail(Stage::DockAtPickup);
        case Stage::DockAtPickup: return dock(Stage::OpenOrders);
        case Stage::OpenOrders: return openOrders();
        case Stage::ChooseOrder: return chooseOrder();
        case Stage::LoadContainers: return loadContainers();
        case Stage::LeavePickup: return leavePickup();
        case Stage::SetDestination: return setDestination();
        case Stage::SailToDestination: return sail(Stage::DockAtDestination);
        case Stage::DockAtDestination: return dock(Stage::OpenShip);
        case Stage::OpenShip: return openShip();
        case Stage::UnloadContainers: return unloadContainers();
        case Stage::Summary: return summary();
        case Stage::Done:
        case Stage::GaveUp: return;
    }
}

// --- At sea ---

void Autopilot::sail(Stage docking) {
    Ship* s = ship();
    // The stage to enter on arrival also tells which port is being sailed to.
    Port* port = docking == Stage::DockAtPickup ? pickup_.get() : destination_.get();
    if (!s || !s->cl_boatcontroller || !port) return giveUp("the ship or its port is gone");
    // Either side's record of the docking is enough. The ship may dock while still under way, and
    // the docking stage is then skipped.
    if (s->IsDocked() || port->dockedShip.get() == s) {
        releaseStick();
        return enter(docking == Stage::DockAtPickup ? Stage::OpenOrders : Stage::OpenShip,
                     "docked at " + portName(port) + " after " + seconds(now() - stageStart_) + " at sea");
    }
    BoatController& boat = *s->cl_boatcontroller;
    ShipPose pose;
    pose.position = boat.transform().position();
    pose.forward = boat.transform().forward();
    if (boat.rigidBody) {
        pose.velocity = boat.rigidBody->velocity();
        pose.turnRate = boat.rigidBody->angularVelocity().y;
    }
    glm::vec2 stick = helm_.steer(pose);
    // Caught on something (a buoy, a quay corner): back off the other way for a while, then plan again.
    const bool pushing = std::abs(stick.y) > 0.5f && glm::length(pose.velocity) < kStuckSpeed;
    // Moves with the clock whenever the ship is not pushing in vain or is backing off, so now() -
    // stuckSince_ is the unbroken time spent caught.
    if (!pushing || now() < backOffUntil_) stuckSince_ = now();
    // Caught at 100 s, the ship passes the limit just after 106 s and backs off until about 112 s.
    // During that time the helmsman's stick is replaced by straight reverse; the first frame
    // afterwards plans a new route.
    if (now() < backOffUntil_) {
        stick = {0.0f, -backOffThrottle_};
    } else if (backOffUntil_ > 0.0) {
        // Zero means no back-off is pending. Clearing it here makes the new plan happen once, not
        // in every later frame.
        backOffUntil_ = 0.0;
        planRoute(*port, nullptr);
    } else if (now() - stuckSince_ > kStuckSeconds) {
        tw::Log::log("Autopilot: caught on something on the way to " + portName(port) + "; backing off");
        // Keeps the direction that failed, so a ship caught going astern backs off ahead: a stick
        // of -0.8 is stored as -1 and then applied as +1.
        backOffThrottle_ = stick.y > 0.0f ? 1.0f : -1.0f;
        backOffUntil_ = now() + kBackOffSeconds;
    }
    // The stick is let go here because dock only waits and does not steer.
    if (helm_.arrived()) {
        releaseStick();
        return enter(docking, "in the docking area of " + portName(port) + " after " + seconds(now() - stageStart_));
    }
    if (!showing(kStick)) return;  // the sailing controls are not up yet
    driver->deflect(kStick, stick);
    stickHeld_ = true;
}

// Waits for the game to report the ship docked. No stick is held meanwhile.
void Autopilot::dock(Stage next) {
    Ship* s = ship();
    Port* port = stage_ == Stage::DockAtPickup ? pickup_.get() : destination_.get();
    if (!s || !port) return giveUp("the ship or its port is gone");
    if (s->IsDocked() || port->dockedShip.get() == s) {
        return enter(next, "docked at " + portName(port) + " after " + seconds(now() - stageStart_) + " waiting");
    }
    // Drifted out, or the docking never began: sail in again.
    if (now() - stageStart_ > settings.limits.dock * 0.5 && dockAttempts_ < 2) {
        // With a docking limit of 60 s, a new approach starts after 30 s. Entering the sailing
        // stage restarts the clock; after two retries the full limit applies and update gives up.
        // leavePickup resets the count, so the destination gets two retries of its own.
        ++dockAttempts_;
        planRoute(*port, nullptr);
        enter(next == Stage::OpenOrders ? Stage::SailToPickup : Stage::SailToDestination,
              "not docked yet at " + portName(port) + "; coming in again");
    }
}

// --- The pickup port ---

void Autopilot::openOrders() {
    // The first order's button shows that the page is already open, so this is tested before
    // tapping the button that opens it.
    if (showing("Order Button 0")) return enter(Stage::ChooseOrder);
    if (tapFirstShowing({"Orders Button"})) return;
    // Gives up at half the menu limit, ahead of the general timeout in update, so that the log
    // names the missing button.
    if (now() - stageStart_ > settings.limits.menu * 0.5)
        giveUp(portName(pickup_.get()) + " shows no \"Orders Button\": this build has no port menu to load orders from");
}

void Autopilot::chooseOrder() {
    Port* port = pickup_.get();
    Ship* s = ship();
    if (!port || !s) return giveUp("the ship or the port is gone");
    Voxel* hold = CraneHand::placementGridOf(s->gameObject());
    // With no grid to measure, no order is ruled out by size here; loadContainers then gives up on
    // the missing hold.
    const int room = hold ? hold->cellCount() : std::numeric_limits<int>::max();
    // The order with the nearest destination whose containers fit the hold.
    int pick = -1;
    float nearest = std::numeric_limits<float>::max();
    auto* manager = engine().findObjectOfType<GameManager>();
    // Looks at the first four orders only. The index matters, because the button to tap is named
    // after it.
    for (size_t i = 0; i < port->list_orders.size() && i < 4; ++i) {
        CargoSet* order = port->list_orders[i].get();
        // Compares cell counts only: an order of 12 cells is passed over for a hold of 10.
        if (!order || order->cargoItems.empty() || cellsOf(*order) > room) continue;
        for (auto& other : manager ? manager->cl_allports : std::vector<tw::Ref<Port>>{})
            if (other && other->portId == order->cargoDestination) {
                float d = glm::distance(port->transform().position(), other->transform().position());
                if (d < nearest) {
                    nearest = d;
                    pick = static_cast<int>(i);
                    // Set together with pick, so the destination always belongs to the order
                    // chosen so far.
                    destination_ = other.get();
                }
            }
    }
    if (pick < 0) return giveUp(portName(port) + " offers no order that fits the hold");
    const std::string button = "Order Button " + std::to_string(pick);
    // Nothing is committed yet: the whole choice is made again next frame until the button shows.
    if (!showing(button.c_str())) return;
    order_ = port->list_orders[static_cast<size_t>(pick)].get();
    orderSize_ = static_cast<int>(order_->cargoItems.size());
    // Registered once, since the stage changes just below, and well before any container can be
    // delivered.
    destination_->onOrderCompleted.add(this, &Autopilot::onOrderCompleted);
    driver->tap(button);
    pauseFor(kAfterTap);
    enter(Stage::LoadContainers, "picked the order for " + portName(destination_.get()) + " (" +
                                     counted(orderSize_, "container") + ", " + counted(cellsOf(*order_), "cell") + ")");
}

void Autopilot::loadContainers() {
    Ship* s = ship();
    Port* port = pickup_.get();
    if (!s || !port || !order_) return giveUp("the ship, the port or the order is gone");
    // Done at most once. The flag also lets leavePickup skip the stage that picks the port on the
    // map.
    if (!destinationSetInPort_ && showing("Set Destination Button")) {
        destinationSetInPort_ = true;
        driver->tap("Set Destination Button");
        pauseFor(kAfterTap);
        tw::Log::log("Autopilot: the map's destination is " + portName(destination_.get()));
        return;
    }
    Voxel* hold = CraneHand::placementGridOf(s->gameObject());
    if (!hold) return giveUp("the ship has no hold");
    // Recounted from the ship's own list in every pass, so progress follows what the game has
    // accepted, not what was tapped.
    int aboardNow = 0;
    Container* next = nullptr;
    for (auto& c : order_->cargoItems) {
        if (!c) continue;
        if (aboard(*s, c.get()))
            ++aboardNow;
        else if (!next || (!tappable(*next) && tappable(*c)))
            next = c.get();  // one a control hides is taken last
    }
    if (aboardNow != loaded_) {
        loaded_ = aboardNow;
        tw::Log::log("Autopilot: loaded " + std::to_string(loaded_) + " of " + std::to_string(orderSize_));
    }
    Crane* crane = craneOf(*port);
    // A tap picks whatever container of the order lies in front: that one is moved then.
    Container* held = crane ? crane->GetAttachedContainer() : nullptr;
    // Overrides the choice above, since moveContainer would otherwise detach this container to
    // fetch another.
    if (held && held->parentSet.get() == order_.get() && !aboard(*s, held)) next = held;
    // All containers may be listed aboard while the crane is still carrying or moving; the ship
    // leaves only after that has ended.
    const bool craneIdle = crane && !crane->IsCarryingContainer() && !crane->IsBusyWithBlockingMove();
    if (!next && craneIdle)
        return enter(Stage::LeavePickup, "leaving " + portName(port) + " with " + counted(loaded_, "container"));
    if (next) moveContainer(*next, *hold);
}

// Called again and again for the same container, doing one step each time: lift it, wait for the
// crane, drag it to a column, then set it down or try another. Loading and unloading share it,
// with the stage deciding whose crane is used.
void Autopilot::moveContainer(Container& container, Voxel& grid) {
    Port* port = stage_ == Stage::LoadContainers ? pickup_.get() : destination_.get();
    Crane* crane = port ? craneOf(*port) : nullptr;
    if (!crane) return giveUp("no crane at " + portName(port));
    // A different container starts over with the first column and a fresh time limit. enter clears
    // moving_, so a container loaded earlier also starts afresh when it is unloaded.
    if (moving_.get() != &container) {
        moving_ = &container;
        dragged_ = false;
        columnTry_ = 0;
        containerStart_ = now();
    }
    if (now() - containerStart_ > settings.limits.container)
        return giveUp("a container would not go where it should within " + seconds(settings.limits.container));
    // Input waits until the crane has finished a move it cannot be interrupted in.
    if (crane->IsBusyWithBlockingMove()) return;
    if (crane->GetAttachedContainer() != &container) {
        if (crane->IsCarryingContainer()) {  // another one: let it go (back where it came from)
            tapFirstShowing({"Detach Button"});
            return;
        }
        auto at = CraneHand::containerPoint(container);
        if (!at) return;  // out of view; the crane's camera may still be turning
        if (underControl(*at)) return;  // a tap there would press the control; the view may still move
        // An empty control name with a point makes this a tap on the scene. Whether it lifted the
        // right container is seen on a later pass through the attachment check above.
        driver->tap(tw::ScriptTarget{"", *at});
        pauseFor(kAfterTap);
        dragged_ = false;
        return;
    }
    if (!showing("Detach Button")) return;  // the crane is still bringing it over the grid
    if (!dragged_) {
        CraneHand::freeColumnPoints(grid, columns_);
        // Drops columns where either end of the drag would land on a control: the end at the
        // column itself, or the start 24 units off in y.
        columns_.erase(std::remove_if(columns_.begin(), columns_.end(),
                                      [&](glm::vec2 p) { return underControl(p) || underControl(p + glm::vec2(0.0f, -24.0f)); }),
                       columns_.end());
        if (columns_.empty()) return giveUp("no free place in view on " + grid.gameObject().name());
        // The remainder wraps the try number round the list: with 3 columns, try 4 uses index 1.
        // The list is rebuilt before each drag, so an index need not mean the same place twice.
        glm::vec2 to = columns_[columnTry_ % columns_.size()];
        // A drag to (300, 200) begins at (300, 176). The short stroke ends exactly on the column.
        driver->drag(tw::ScriptTarget{"", to + glm::vec2(0.0f, -24.0f)}, tw::ScriptTarget{"", to}, 8);
        dragged_ = true;
        pauseFor(kAfterTap * 2.0);
        return;
    }
    // Reached after the pause that follows a drag, when the crane's search result can be read.
    // Clearing the flag makes the next pass drag again. Failures one and three only move to the
    // next column; failures two and four also turn the container.
    dragged_ = false;
    if (crane->lastSuccesfullSearchResult) {
        tapFirstShowing({"Detach Button"});
        return;
    }
    // Did not fit there: turn it a quarter every other column, and try the next column.
    if (++columnTry_ % 2 == 0) tapFirstShowing({"Rotate Right Button"});
}

// Runs until the ship is under control with the joystick showing. Until then each pass closes one
// page or leaves the port.
void Autopilot::leavePickup() {
    Ship* s = ship();
    if (s && s->cl_boatcontroller && s->cl_boatcontroller->hasControl() && showing(kStick)) {
        glm::vec3 here = s->cl_boatcontroller->transform().position();
        // The pickup port is given as well, so the route first leads out of its berth. Both ports
        // must be set by now, as the destination is used without a check.
        planRoute(*destination_, pickup_.get());
        dockAttempts_ = 0;
        if (!destinationSetInPort_) return enter(Stage::SetDestination);
        return enter(Stage::SailToDestination, "sailing to " + portName(destination_.get()) + " (" +
                                                   std::to_string(static_cast<int>(helm_.distanceLeft(here))) + " m)");
    }
    // Pages are tried before the button that leaves the port; each tap is followed by a pause, so
    // they close one after another.
    tapFirstShowing({"Crane Exit Button", "Orders Exit Button", "Overview Exit Button", "LeavePortButton"});
}

void Autopilot::setDestination() {
    // No destination button in port: choose the port on the map.
    auto* map = engine().findObjectOfType<Map>();
    // Once the map has the right destination only closing it remains. The stage moves on when the
    // close button no longer shows.
    if (map && map->destination() == destination_.get()) {
        if (tapFirstShowing({"Map Close"})) return;
        destinationSetInPort_ = true;
        Ship* s = ship();
        // The position is needed only for the logged distance; without a ship the origin stands
        // in.
        glm::vec3 here = s && s->cl_boatcontroller ? s->cl_boatcontroller->transform().position() : glm::vec3(0.0f);
        return enter(Stage::SailToDestination, "the map's destination is " + portName(destination_.get()) +
                                                   "; sailing there (" +
                                                   std::to_string(static_cast<int>(helm_.distanceLeft(here))) + " m)");
    }
    const std::string row = "Map " + destinationName(destination_->portId);
    // A visible row means the map is open, so it is tried before the button that opens the map.
    if (showing(row.c_str())) {
        driver->tap(row);
        pauseFor(kAfterTap);
        return;
    }
    tapFirstShowing({"Map Button"});
}

// --- The destination ---

void Autopilot::openShip() {
    // Either button is taken as the sign that the crane's controls are up.
    if (showing("Detach Button") || showing("Crane Exit Button")) return enter(Stage::UnloadContainers);
    if (tapFirstShowing({"Ship Button"})) return;
    if (now() - stageStart_ > settings.limits.menu * 0.5)
        giveUp(portName(destination_.get()) + " shows no \"Ship Button\" to unload with");
}

void Autopilot::unloadContainers() {
    Ship* s = ship();
    Port* port = destination_.get();
    if (!s || !port) return giveUp("the ship or the port is gone");
    int done = 0;
    Container* next = nullptr;
    for (auto& c : s->loadedContainers) {
        // Cargo bound for other ports stays on the ship.
        if (!c || c->f_GetDestination() != port) continue;
        if (!next || (!tappable(*next) && tappable(*c))) next = c.get();  // one a control hides is taken last
    }
    if (order_)
        for (auto& c : order_->cargoItems)
            if (c && c->b_delivered) ++done;
    if (done != delivered_) {
        delivered_ = done;
        tw::Log::log("Autopilot: delivered " + std::to_string(delivered_) + " of " + std::to_string(orderSize_));
    }
    // The port's report ends the stage, not the count above. deliverySeconds_ is set in the same
    // call as this flag, so it has a value below.
    if (orderCompleted_) {
        summarySeen_ = false;
        return enter(Stage::Summary, portName(port) + " reports the order complete after " +
                                         seconds(*deliverySeconds_) + " of game time");
    }
    Crane* crane = craneOf(*port);
    Container* held = crane ? crane->GetAttachedContainer() : nullptr;
    // Keeps the work on the container already in the crane, even if the loop found another. Once
    // marked delivered it is no longer chosen here.
    if (held && held->f_GetDestination() == port && !held->b_delivered) next = held;  // lifted off the deck
    Voxel* dropOff = port->cl_cargoDeliveryAreaTrigger
                         ? CraneHand::placementGridOf(port->cl_cargoDeliveryAreaTrigger->gameObject())
                         : nullptr;
    if (!dropOff) return giveUp(portName(port) + " has no delivery area to set containers down in");
    if (next) moveContainer(*next, *dropOff);
}

// Follows the page's phases, tapping the one button that belongs to each, and finishes the run
// when the page has closed or does not open.
void Autopilot::summary() {
    auto* pages = engine().findObjectOfType<OrderSummary>();
    const OrderSummary::Phase phase = pages ? pages->phase() : OrderSummary::Phase::Hidden;
    // Hidden means both not opened yet and closed again; this flag tells the two apart.
    if (phase != OrderSummary::Phase::Hidden) summarySeen_ = true;
    switch (phase) {
        case OrderSummary::Phase::Counting:
        case OrderSummary::Phase::Offering: tapFirstShowing({"Summary Next Button"}); return;  // once it has paid
        case OrderSummary::Phase::Unlocking: tapFirstShowing({"Summary Close Button"}); return;
        case OrderSummary::Phase::Closing: return;
        case OrderSummary::Phase::Hidden: break;
    }
    if (summarySeen_) {
        GameState* state = GameState::instance();
        tw::Log::log("Autopilot: the delivery summary closed; money " +
                     std::to_string(state ? state->data().score : 0));
        return finish();
    }
    // The order is already reported complete, so a summary that does not appear ends the run as
    // done, not as given up.
    if (now() - stageStart_ >= kSummaryWait) {
        tw::Log::log("Autopilot: no delivery summary opened");
        finish();
    }
}

// Sets the component's driver and locator before returning. The driver is kept as a plain pointer,
// so it must outlive the autopilot's use of it.
Autopilot& startAutopilot(tw::Engine& engine, tw::ScriptedInputDriver& driver, bool quitWhenFinished) {
    tw::GameObject& holder = engine.createObject("Autopilot");
    engine.dontDestroyOnLoad(holder);
    auto& pilot = holder.addComponent<Autopilot>();
    pilot.driver = &driver;
    pilot.controls = interfaceLocator(engine);
    pilot.quitWhenFinished = quitWhenFinished;
    driver.setWorldLocator(worldLocator(engine));
    tw::Log::log("Autopilot: on, to deliver one order");
    return pilot;
}

}  // namespace tide
