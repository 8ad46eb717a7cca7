/*
 * Keeps a voyage across runs of the game: where the ship is, what it carries and which orders the
 * ports offer. At start the stored record is read, a function that writes a fresh snapshot is
 * attached to GameState, and a frame later the record is restored; only then does the keeper
 * listen to ports and ships and let its own saves through. snapshot() and restore() mirror each
 * other, with cargo held in the hull's frame. A snapshot also remembers what was aboard, and the
 * next one uses that while the ship is docked.
 */
#include "game/util/DataVec.h"
#include "game/port/VoyageKeeper.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoDelivery.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/OrderTemplates.h"
#include "game/core/PortLayers.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/core/TutorialControl.h"

namespace tide {
namespace {

namespace keys = PreferenceKeys;

// The index fills the high 32 bits and the generation the low ones, so two ids that share an index
// but differ in generation stay apart. Index 3 with generation 2 gives 0x0000000300000002.
uint64_t keyOf(const Container& c) {
    const tw::ObjectId id = c.id();
    return (uint64_t{id.index} << 32) | id.generation;
}

// The boat controller's transform is the frame cargo is stored in. Null stands for no ship or no
// controller, and callers test for it before they place anything.
tw::Transform* hullFrame(Ship* ship) {
    return ship && ship->cl_boatcontroller ? &ship->cl_boatcontroller->transform() : nullptr;
}

std::array<float, 3> toArray(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Ports are searched in the manager's order and the first template of that name wins. `owner` is
// written only on a hit, and the result points into that port's own array.
const OrderTemplate* findTemplate(const GameManager& manager, const std::string& name, Port** owner) {
    for (const tw::Ref<Port>& port : manager.cl_allports) {
        if (!port) continue;
        for (const OrderTemplate& t : port->arr_CargoSetPrefabs)
            if (t.name == name) {
                *owner = port.get();
                return &t;
            }
    }
    return nullptr;
}

// Compares the same text that snapshot() writes, destinationName of the port's id, and not the raw
// id or the object's name.
Port* portNamed(const GameManager& manager, const std::string& name) {
    for (const tw::Ref<Port>& port : manager.cl_allports)
        if (port && destinationName(port->portId) == name) return port.get();
    return nullptr;
}

/// Open water: the hull's box there meets no scenery and no port's docking area.
bool clearWater(const Ship& ship, glm::vec3 position, glm::quat rotation) {
    // Adds 1 m at the sides and ends. The full depth serves as half height around a middle raised
    // by half a depth: with beam 10, length 40 and depth 4 the box is 12 by 42 m and reaches from
    // 2 m below `position` to 6 m above it.
    const glm::vec3 half(ship.model.beam * 0.5f + 1.0f, ship.model.depth, ship.model.length * 0.5f + 1.0f);
    const glm::vec3 centre = position + rotation * glm::vec3(0, ship.model.depth * 0.5f, 0);
    const tw::LayerMask land = tw::LayerMask(1u) << PortLayers::Scenery;
    const tw::LayerMask docking = tw::LayerMask(1u) << PortLayers::DockingArea;
    // The two layers need separate queries: triggers are left out for scenery but must count for
    // docking areas, which are trigger zones that an ordinary solid query would miss.
    return !tw::Physics::checkBox(centre, half, rotation, land, tw::QueryTriggerInteraction::Ignore) &&
           !tw::Physics::checkBox(centre, half, rotation, docking, tw::QueryTriggerInteraction::Collide);
}

constexpr float kFarthestSea = 20000.0f;  // m from the world's middle: beyond it a place is not believed
constexpr int kMostSeconds = 100000;
constexpr int kMostMoney = 100000000;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Explicit cells decide the count; otherwise it is the volume of the size, with sides below 1
// taken as 1. A size of 2, 1, 3 gives 6 cells, and 0, 1, 3 gives 3.
int cellsOfTemplate(const ContainerTemplate& t) {
    return t.cells.empty() ? std::max(t.size[0], 1) * std::max(t.size[1], 1) * std::max(t.size[2], 1)
                           : static_cast<int>(t.cells.size());
}

/// A container aboard as kept is one of its order's, inside the hull, turned by a real rotation
/// and taking as many cells as its shape; a record edited or damaged in a way that still reads is
/// left out rather than put somewhere absurd.
bool believable(const VoyageContainer& c, const OrderTemplate& order, const Ship& ship) {
    // Must come first, since the cell count below looks up the order's container by this index.
    if (c.index < 0 || c.index >= static_cast<int>(order.containers.size())) return false;
    const glm::vec3 position = toVec(c.position);
    const glm::quat rotation(c.rotation[0], c.rotation[1], c.rotation[2], c.rotation[3]);
    // A rotation need not have length 1 here, because restore() normalises it. The bounds refuse
    // one near zero, which has no direction to normalise, and the finite test is needed because a
    // NaN would slip through both comparisons.
    const float norm = glm::length(glm::vec4(rotation.w, rotation.x, rotation.y, rotation.z));
    if (!finite(position) || glm::length(position) > ship.model.length || !std::isfinite(norm) || norm < 0.5f ||
        norm > 2.0f)
        return false;
    // A record without cells is accepted: restore() then leaves the cells the container was made
    // with.
    if (c.cells.empty()) return true;
    if (static_cast<int>(c.cells.size()) != cellsOfTemplate(order.containers[static_cast<size_t>(c.index)])) return false;
    return std::all_of(c.cells.begin(), c.cells.end(), [](const std::array<int, 3>& cell) {
        return std::abs(cell[0]) <= 8 && std::abs(cell[1]) <= 8 && std::abs(cell[2]) <= 8;
    });
}

}  // namespace

// The stored text is read before anything is attached and then moved into the sequence, so a later
// write under the same key cannot change what gets restored. The attached function holds a Ref and
// not a bare `this`, and returns empty text once the keeper is gone.
void VoyageKeeper::start() {
    std::optional<VoyageSave> voyage = readStored();
    tw::Ref<VoyageKeeper> self(this);
    state_ = GameState::instance();
    manager_ = GameManager::instance();
    if (GameState* state = state_.get())
        state->attachRecord(keys::voyageV1, [self]() -> std::string {
            return self ? tw::toJsonText(self->snapshot()) : std::string();
        });
    startSequence(restoreThenListen(std::move(voyage)));
}

void VoyageKeeper::onDestroy() {
    listen(false);
    if (GameState* state = state_.get()) state->attachRecord(keys::voyageV1, nullptr);
}

void VoyageKeeper::onApplicationPause(bool paused) {
    // The system may end a paused game at any time without another call.
    if (paused) save();
}

void VoyageKeeper::onApplicationQuit() { save(); }

// Gives nothing both for a missing record and for one that cannot be read, but only the second is
// logged and, where possible, copied aside. The copy matters because the next save writes to the
// same key.
std::optional<VoyageSave> VoyageKeeper::readStored() {
    tw::PreferenceStore& store = tw::Preferences::store();
    const tw::StoredKind kind = store.kind(keys::voyageV1);
    if (kind == tw::StoredKind::missing) return std::nullopt;
    VoyageSave voyage;
    std::string error = "it is not text";
    if (kind == tw::StoredKind::text && tw::fromJsonText(store.getString(keys::voyageV1), voyage, &error))
        return voyage;
    std::string backup = keys::unreadableVoyageBackup;
    // Looks for the first free name so that an earlier backup is not overwritten: with the plain
    // name and \".2\" taken, the copy goes under \".3\".
    for (int n = 2; store.hasKey(backup); ++n) backup = std::string(keys::unreadableVoyageBackup) + "." + std::to_string(n);
    if (kind != tw::StoredKind::unreadable && store.copyValue(keys::voyageV1, backup))
        tw::Log::error(std::string("The voyage under ") + keys::voyageV1 + " could not be read (" + error + "); kept it under " +
                       backup + " and started without it");
    else
        tw::Log::error(std::string("The voyage under ") + keys::voyageV1 + " could not be read (" + error +
                       ") nor kept aside; started without it");
    return std::nullopt;
}

tw::Sequence VoyageKeeper::restoreThenListen(std::optional<VoyageSave> voyage) {
    // The ship stands at its port and every port has started its first orders.
    co_await tw::nextFrame();
    // A running tutorial takes precedence over the voyage. The record is dropped only from memory
    // here; the stored text stays until a save replaces it.
    TutorialControl* tutorial = engine().findObjectOfType<TutorialControl>();
    if (voyage && tutorial && tutorial->running()) {
        tw::Log::log("A voyage was kept, but the tutorial starts over without it");
        voyage.reset();
    }
    if (voyage) restore(*voyage);
    // Set after restore() because save() and saveSoon() do nothing before it, so they cannot store
    // a half-restored voyage. Listening starts later still, which keeps the keeper's handlers from
    // answering the order changes that restore() itself makes.
    ready_ = true;
    listen(true);
}

void VoyageKeeper::listen(bool on) {
    GameManager* manager = manager_.get();
    if (manager)
        for (const tw::Ref<Port>& port : manager->cl_allports) {
            if (!port) continue;
            // Removed before it is added, so calling listen(true) again does not leave a port with
            // two subscriptions.
            port->onOrdersReplaced.remove(this, &VoyageKeeper::onOrdersReplaced);
            if (port->cl_cargoDelivery) port->cl_cargoDelivery->onContainerDelivery.remove(this, &VoyageKeeper::onDelivery);
            if (!on) continue;
            port->onOrdersReplaced.add(this, &VoyageKeeper::onOrdersReplaced);
            if (port->cl_cargoDelivery) port->cl_cargoDelivery->onContainerDelivery.add(this, &VoyageKeeper::onDelivery);
        }
    if (Ship* ship = listenedShip_.get()) {
        ship->OnUndock.remove(this, &VoyageKeeper::onUndock);
        if (ship->containerTrigger) {
            ship->containerTrigger->OnContainerEnter.remove(this, &VoyageKeeper::onCargoMoved);
            ship->containerTrigger->OnContainerLeave.remove(this, &VoyageKeeper::onCargoMoved);
        }
    }
    listenedShip_ = nullptr;
    if (!on || !manager) return;
    // Every ship: the one in use may change in the shop.
    for (const tw::Ref<Ship>& ship : manager->allShips) {
        if (!ship) continue;
        ship->OnUndock.add(this, &VoyageKeeper::onUndock);
        if (ship->containerTrigger) {
            ship->containerTrigger->OnContainerEnter.add(this, &VoyageKeeper::onCargoMoved);
            ship->containerTrigger->OnContainerLeave.add(this, &VoyageKeeper::onCargoMoved);
        }
    }
}

void VoyageKeeper::save() {
    if (!ready_) return;
    lastSaveTime_ = engine().time().time;
    if (GameState* state = state_.get()) state->SaveRecord(keys::voyageV1);
}

// The flag folds requests into one waiting sequence. It stays set through the wait, so changes
// made meanwhile need no save of their own: the snapshot is taken at the end.
void VoyageKeeper::saveSoon() {
    if (!ready_ || saveQueued_) return;
    saveQueued_ = true;
    startSequence(saveAtEndOfFrame());
}

tw::Sequence VoyageKeeper::saveAtEndOfFrame() {
    co_await tw::endOfFrame();
    // Cargo tumbling across the hold's edge asks again and again: once a second is enough.
    const double since = engine().time().time - lastSaveTime_;
    // With a least gap of 1 s and the last save 0.3 s ago, this waits another 0.7 s. A direct
    // save() on pause or quit does not go through this wait.
    if (since < kLeastSecondsBetweenCargoSaves) co_await tw::waitSeconds(static_cast<float>(kLeastSecondsBetweenCargoSaves - since));
    saveQueued_ = false;
    save();
}

// Collects the orders on offer, then the containers aboard, and last works out what became of the
// rest. It is not a pure read: it replaces lastAboard_, which the next call may draw on. Without a
// manager or game state it returns an empty voyage.
VoyageSave VoyageKeeper::snapshot() {
    VoyageSave voyage;
    GameManager* manager = manager_.get();
    GameState* state = state_.get();
    if (!manager || !state) return voyage;
    Ship* ship = manager->GetActiveShip();
    tw::Transform* hull = hullFrame(ship);
    voyage.departedFrom = state->data().lastDockedHarbour;
    // A port that already holds a docked ship counts as docking even if the ship does not yet
    // report it, so the voyage is not stored as being at sea. restore() then leaves the ship at
    // its port.
    bool docking = false;
    for (const tw::Ref<Port>& port : manager->cl_allports)
        if (port && port->dockedShip) docking = true;
    if (ship && hull) {
        voyage.shipId = ship->boatId;
        voyage.shipPosition = toArray(hull->position());
        voyage.shipYawDegrees = hull->eulerAngles().y;
        voyage.atSea = !ship->IsDocked() && !docking;
    }

    // Maps an order to its index in voyage.orders, not to an address, because adding an order may
    // move the vector. For the same reason a reference from entryOf is good only until the next
    // call that adds one.
    std::map<const CargoSet*, size_t> entries;
    auto entryOf = [&](const CargoSet& order) -> VoyageOrder& {
        auto [it, added] = entries.try_emplace(&order, voyage.orders.size());
        if (added) {
            VoyageOrder o;
            o.templateName = order.templateName;
            o.destination = destinationName(order.cargoDestination);
            o.deliveryTimeSeconds = order.i_deliveryTimeSeconds;
            o.inTimeBonus = order.inTimeBonus;
            o.completeDeliveryBonus = order.completeDeliveryBonus;
            o.orderXp = order.orderXp;
            o.shippingPrice = order.ShippingPrice();
            voyage.orders.push_back(std::move(o));
        }
        return voyage.orders[it->second];
    };
    for (const tw::Ref<Port>& port : manager->cl_allports) {
        if (!port) continue;
        // The place in list_orders becomes the spawn index, so empty or completed slots are
        // skipped without shifting the others. An order no port lists keeps an empty offeredBy,
        // which marks it as existing only through its cargo.
        for (size_t i = 0; i < port->list_orders.size(); ++i) {
            const CargoSet* order = port->list_orders[i].get();
            if (!order || order->isCompleted()) continue;
            VoyageOrder& o = entryOf(*order);
            o.offeredBy = destinationName(port->portId);
            o.spawnIndex = static_cast<int>(i);
        }
    }

    std::map<uint64_t, std::pair<tw::Ref<Container>, VoyageContainer>> aboard;
    auto place = [&](Container& c) {
        VoyageContainer record;
        record.index = c.orderIndex;
        // Undoes the hull's position and heading, so the cargo fits wherever the ship is put
        // later. With the hull at yaw 90, a container 5 m from it along world +x is stored at (0,
        // 0, 5).
        const glm::quat inverse = glm::inverse(hull->rotation());
        record.position = toArray(inverse * (c.transform().position() - hull->position()));
        const glm::quat r = inverse * c.transform().rotation();
        record.rotation = {r.w, r.x, r.y, r.z};
        record.turnDegrees = toArray(c.rotation);
        if (c.voxelRepresentation)
            for (glm::ivec3 cell : c.voxelRepresentation->cells) record.cells.push_back({cell.x, cell.y, cell.z});
        record.timeLeft = c.f_GetTimeLeft();
        record.timerRunning = c.bonusTimerRunning();
        return record;
    };
    if (ship && hull) {
        // Loaded containers go in first with their present placement; try_emplace then keeps the
        // docked-ship pass below from replacing it with the older one. At sea that pass is
        // skipped, so a container that has left the hold is no longer counted as aboard.
        for (const tw::Ref<Container>& c : ship->loadedContainers)
            if (c && !c->b_delivered && c->parentSet && !c->parentSet->isCompleted())
                aboard.try_emplace(keyOf(*c), c, place(*c));
        // In port, a container lifted out of the hold is still the ship's until it is delivered.
        if (ship->IsDocked())
            for (auto& [key, kept] : lastAboard_)
                if (kept.first && !kept.first->b_delivered && kept.first->parentSet &&
                    !kept.first->parentSet->isCompleted())
                    aboard.try_emplace(key, kept);
    }
    std::set<const Container*> aboardSet;
    for (auto& [key, kept] : aboard) {
        aboardSet.insert(kept.first.get());
        entryOf(*kept.first->parentSet).aboard.push_back(kept.second);
    }
    // Moved only after the records were copied out above. Containers carried over while docked
    // stay in the map, so they last through several snapshots in port.
    lastAboard_ = std::move(aboard);

    // What became of each order's other containers.
    for (auto& [order, index] : entries) {
        VoyageOrder& o = voyage.orders[index];
        // Counts start from what earlier runs recorded, since containers delivered then are not
        // made again. The in-time flag survives only if it held before and the delivered
        // containers here still had time left.
        int delivered = order->deliveredBefore, offered = 0;
        bool inTime = order->deliveredBeforeInTime;
        for (const tw::Ref<Container>& c : order->cargoItems) {
            if (!c || aboardSet.contains(c.get())) continue;
            if (c->b_delivered) {
                ++delivered;
                inTime = inTime && c->f_GetTimeLeft() > 0;
            } else if (!o.offeredBy.empty()) {
                o.offered.push_back(c->orderIndex);
                ++offered;
            }
        }
        // The order's full size, from which the lost ones are what remains. With 4 containers here
        // and 1 delivered before, the total is 5; if 1 more is now delivered, 1 is aboard and none
        // is offered, then 5 - 2 - 0 - 1 = 2 are lost.
        const int total = static_cast<int>(order->cargoItems.size()) + order->deliveredBefore + order->lostBefore;
        o.deliveredBefore = delivered;
        o.deliveredBeforeInTime = inTime;
        o.lostBefore = std::max(0, total - delivered - offered - static_cast<int>(o.aboard.size()));
    }
    // An order with nothing left to offer or carry is done with.
    std::erase_if(voyage.orders, [](const VoyageOrder& o) { return o.offered.empty() && o.aboard.empty(); });
    return voyage;
}

// The ship is moved first because cargo is placed from the hull's pose. Orders are then built from
// their templates, cut down to the containers still in play, filled with the saved terms, and
// handed to their ports together at the end.
void VoyageKeeper::restore(const VoyageSave& voyage) {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    Ship* ship = manager->GetActiveShip();
    tw::Transform* hull = hullFrame(ship);
    // Cargo positions belong to one hull, so they are used only when the same ship is active.
    // Orders on offer are restored either way.
    const bool sameShip = ship && ship->boatId == voyage.shipId;
    if (!sameShip && !voyage.shipId.empty())
        tw::Log::warning("The kept voyage sailed the ship '" + voyage.shipId + "', not the one in use; its cargo aboard is left out");

    Port* departed = portNamed(*manager, voyage.departedFrom);
    const std::string departedName = departed ? departed->gameObject().name() : voyage.departedFrom;
    std::string shipAt = "at " + departedName;
    if (sameShip && hull && voyage.atSea) {
        const glm::vec3 position = toVec(voyage.shipPosition);
        const glm::quat rotation = glm::angleAxis(glm::radians(voyage.shipYawDegrees), glm::vec3(0, 1, 0));
        // If the place is not believed or not clear, the ship stays where it stands and its cargo
        // is still restored around it there.
        const bool believed = finite(position) && glm::length(position) < kFarthestSea && std::isfinite(voyage.shipYawDegrees);
        if (believed && clearWater(*ship, position, rotation)) {
            hull->setPositionAndRotation(position, rotation);
            if (tw::Rigidbody* body = ship->cl_boatcontroller->rigidBody.get()) {
                // Clears any motion the body had at its old place, so the ship starts from rest
                // where it is set down.
                body->setVelocity(glm::vec3(0.0f));
                body->setAngularVelocity(glm::vec3(0.0f));
            }
            shipAt = "at sea where it was";
        }
    }

    tw::Transform* parent = manager->cargoSetParent ? &manager->cargoSetParent->transform() : nullptr;
    std::map<Port*, std::vector<std::pair<int, CargoSet*>>> offers;
    int containersAboard = 0, lowest = -1, highest = -1;
    for (const VoyageOrder& saved : voyage.orders) {
        Port* owner = nullptr;
        const OrderTemplate* templ = findTemplate(*manager, saved.templateName, &owner);
        const std::optional<Destination> destination = parseDestination(saved.destination);
        if (!templ || !destination) {
            tw::Log::warning("The kept voyage names an order '" + saved.templateName + "' for '" + saved.destination +
                             "' that the game does not know; left out");
            continue;
        }
        Port* offeredBy = saved.offeredBy.empty() ? nullptr : portNamed(*manager, saved.offeredBy);
        // All of these must hold before the spawn location is used below: a known port, an index
        // inside its list and a location that is set.
        const bool offered = offeredBy && saved.spawnIndex >= 0 &&
                             saved.spawnIndex < static_cast<int>(offeredBy->arr_cargoSetSpawnLocations.size()) &&
                             offeredBy->arr_cargoSetSpawnLocations[static_cast<size_t>(saved.spawnIndex)];
        std::vector<VoyageContainer> aboard;
        if (sameShip && hull)
            for (const VoyageContainer& c : saved.aboard) {
                if (believable(c, *templ, *ship))
                    aboard.push_back(c);
                else
                    tw::Log::warning("The kept voyage puts a container of '" + saved.templateName +
                                     "' out of the hold or in a shape it does not have; it is lost");
            }
        if (!offered && aboard.empty()) continue;
        // The hull can be dereferenced here: an order that is not offered gets this far only with
        // cargo aboard, and that list is filled only when there is a hull.
        const tw::Transform& at = offered
            ? offeredBy->arr_cargoSetSpawnLocations[static_cast<size_t>(saved.spawnIndex)]->transform()
            : *hull;
        CargoSet& order = instantiateOrder(engine(), *templ, owner->containerCellSize, at, parent);
        // Only the containers still waiting or aboard are made again.
        std::map<int, const VoyageContainer*> aboardByIndex;
        // If two records carry the same index, the later one replaces the earlier.
        for (const VoyageContainer& c : aboard) aboardByIndex[c.index] = &c;
        // Walks a copy, so the loop does not depend on what unparenting and destroying do to the
        // order's own list.
        std::vector<tw::Ref<Container>> made = order.cargoItems;
        int kept = 0;
        for (const tw::Ref<Container>& c : made) {
            const bool waits = offered && std::find(saved.offered.begin(), saved.offered.end(), c->orderIndex) != saved.offered.end();
            if (waits || aboardByIndex.contains(c->orderIndex)) {
                ++kept;
                continue;
            }
            c->transform().setParent(nullptr, true);
            engine().destroy(c->gameObject());
        }
        // Stored numbers are held within bounds, so a damaged record cannot bring a negative
        // reward or a delivery time below 1 s.
        order.SetOrderInfo(*destination, std::clamp(saved.deliveryTimeSeconds, 1, kMostSeconds),
                           std::clamp(saved.inTimeBonus, 0, kMostMoney), std::clamp(saved.completeDeliveryBonus, 0, kMostMoney));
        order.orderXp = std::clamp(saved.orderXp, 0, kMostMoney);
        order.savedShippingPrice = std::clamp(saved.shippingPrice, 0, kMostMoney);
        // The template's count is the reference, not the record's. With 5 containers in the
        // template, 2 kept and 1 delivered before, 2 are counted as lost.
        const int containerCount = static_cast<int>(templ->containers.size());
        order.deliveredBefore = std::clamp(saved.deliveredBefore, 0, containerCount);
        order.deliveredBeforeInTime = saved.deliveredBeforeInTime;
        // What the record no longer has (a container it lost, one the data does not make) is lost too.
        order.lostBefore = std::max(0, containerCount - kept - order.deliveredBefore);
        for (const tw::Ref<Container>& c : order.cargoItems) {
            auto found = aboardByIndex.find(c->orderIndex);
            if (found == aboardByIndex.end()) continue;
            const VoyageContainer& s = *found->second;
            // Stored as w, x, y, z, the order snapshot() writes. The lines below reverse its
            // conversion: turn by the hull's rotation, then add the hull's position.
            const glm::quat local(s.rotation[0], s.rotation[1], s.rotation[2], s.rotation[3]);
            c->transform().setPositionAndRotation(hull->position() + hull->rotation() * toVec(s.position),
                                                  glm::normalize(hull->rotation() * local));
            c->rotation = toVec(s.turnDegrees);
            // The saved cells replace the template's, so a container that was turned in the hold
            // takes up the same cells again.
            if (c->voxelRepresentation && !s.cells.empty()) {
                c->voxelRepresentation->cells.clear();
                for (const auto& cell : s.cells) c->voxelRepresentation->cells.emplace_back(cell[0], cell[1], cell[2]);
            }
            // The time goes in before the timer starts, and the warning is decided last from
            // i_timeleft. A container whose timer is not running shows no warning, however little
            // time it has.
            c->SetDeliveryTimeTxt(std::clamp(s.timeLeft, 0, kMostSeconds));
            if (s.timerRunning) c->StartBonusTimer();
            c->SetRunningOutOfTimeFeedbackIsActive(s.timerRunning && Container::IsTimeRunningOut(c->i_timeleft));
            ++containersAboard;
            // Minus one means no container seen yet. Times of 40 and 95 make the log say 40 to 95
            // s left, while equal times give a single number.
            lowest = lowest < 0 ? c->i_timeleft : std::min(lowest, c->i_timeleft);
            highest = std::max(highest, c->i_timeleft);
        }
        if (offered) offers[offeredBy].emplace_back(saved.spawnIndex, &order);
    }
    int offeredCount = 0;
    for (auto& [port, orders] : offers) {
        // The list handed to the port carries no indexes, only its order, so orders saved at
        // places 2 and 0 are passed as 0, then 2.
        std::sort(orders.begin(), orders.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<CargoSet*> list;
        for (auto& [index, order] : orders) list.push_back(order);
        port->f_OfferRestoredOrders(list);
        offeredCount += static_cast<int>(list.size());
    }
    restored_ = true;
    std::string countdowns = containersAboard == 0 ? ""
                             : lowest == highest ? ", " + std::to_string(lowest) + " s left"
                                                 : ", " + std::to_string(lowest) + " to " + std::to_string(highest) + " s left";
    tw::Log::log("Restored the voyage from " + departedName + ": the ship " + shipAt + " with " +
                 std::to_string(containersAboard) + (containersAboard == 1 ? " container" : " containers") + " aboard" +
                 countdowns + ", " + std::to_string(offeredCount) + " orders on offer");
}

}  // namespace tide
