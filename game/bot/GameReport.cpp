/*
 * Builds a JSON snapshot of the running game by reading live objects at the moment of the call;
 * nothing is cached between calls. describeGame finds the engine, game state and manager, and
 * hands containers, orders and notifications to the local helpers, each of which returns a
 * finished JSON value. Absent objects become null, zero or an empty collection, so a reader finds
 * the same top-level keys at any stage of the game. The exception is the speed test scene, whose
 * own report replaces the whole snapshot. The ordered JSON type keeps keys in the order they are
 * assigned, so moving a statement moves its output.
 */
#include "game/bot/GameReport.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/LocalClock.h"
#include "engine/services/NotificationService.h"
#include "game/bot/Autopilot.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/progression/LevelingSystem.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/BoatSpeedsSceneManager.h"

namespace tide {
namespace {

nlohmann::ordered_json describeContainer(const Container& c) {
    nlohmann::ordered_json out;
    Port* destination = c.f_GetDestination();
    // A default-constructed JSON value is null. Both branches are wrapped in the JSON type because
    // the conditional operator needs a common type; the same pattern recurs below.
    out["destination"] = destination ? nlohmann::ordered_json(destinationName(destination->portId)) : nlohmann::ordered_json();
    out["cells"] = c.cellCount();
    out["timeLeft"] = c.f_GetTimeLeft();
    out["delivered"] = c.b_delivered;
    return out;
}

nlohmann::ordered_json describeOrders(const Port& port) {
    nlohmann::ordered_json orders = nlohmann::ordered_json::array();
    for (auto& order : port.list_orders) {
        if (!order) continue;
        nlohmann::ordered_json o;
        o["destination"] = destinationName(order->cargoDestination);
        // Empty item slots are skipped, so this array can be shorter than cargoItems, and its
        // indices need not match.
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (auto& c : order->cargoItems)
            if (c) cells.push_back(c->cellCount());
        o["containerCells"] = cells;
        o["price"] = order->ShippingPrice();
        o["timeLimitSeconds"] = order->i_deliveryTimeSeconds;
        o["inTimeBonus"] = order->inTimeBonus;
        o["completeDeliveryBonus"] = order->completeDeliveryBonus;
        o["experience"] = order->orderXp;
        orders.push_back(o);
    }
    return orders;
}

// Without an engine there is no service to ask (and none is made for the asking).
nlohmann::ordered_json describePendingNotifications() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (!tw::Engine::current()) return list;
    for (const tw::Notification& n : tw::Notifications::service().pending()) {
        // The JSON copies the text into its own string, so this buffer may be reused on each pass.
        char due[21];
        tw::civil::formatUtc(n.deliveryUtc, due);
        // A braced list of pairs that each start with a string becomes an object, not an array of
        // arrays.
        list.push_back({{"id", n.id}, {"title", n.title}, {"dueUtc", due}});
    }
    return list;
}

}  // namespace

nlohmann::ordered_json describeGame() {
    nlohmann::ordered_json out;
    tw::Engine* engine = tw::Engine::current();
    // The speed test reports its measurements instead.
    if (engine)
        if (auto speedTests = engine->findObjectsOfType<BoatSpeedsSceneManager>(); !speedTests.empty())
            return speedTests.front()->report();
    out["gameTime"] = engine ? engine->time().time : 0.0;
    GameState* state = GameState::instance();
    const GameSaveData_v1* save = state ? &state->data() : nullptr;
    out["money"] = save ? save->score : 0;
    out["diamonds"] = save ? save->diamonds : 0;
    out["lastDockedHarbour"] = save ? save->lastDockedHarbour : "";

    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (ship) {
        nlohmann::ordered_json s;
        s["boatId"] = ship->boatId;
        // Position and angles come from the boat controller's object when there is one, otherwise
        // from the ship's own.
        const tw::Transform& hull = ship->cl_boatcontroller ? ship->cl_boatcontroller->transform() : ship->transform();
        glm::vec3 p = hull.position();
        s["position"] = {p.x, p.y, p.z};
        glm::vec3 e = hull.eulerAngles();  // pitch, yaw, roll in degrees
        s["eulerDegrees"] = {e.x, e.y, e.z};
        tw::Rigidbody* body = ship->cl_boatcontroller ? ship->cl_boatcontroller->rigidBody.get() : nullptr;
        // This is the length of the whole velocity vector, so it includes vertical motion and is
        // not negative when going astern: velocity (3, 0, -4) gives 5.
        s["speedMps"] = body ? glm::length(body->velocity()) : 0.0f;
        s["docked"] = ship->IsDocked();
        nlohmann::ordered_json aboard = nlohmann::ordered_json::array();
        for (auto& c : ship->loadedContainers)
            if (c) aboard.push_back(describeContainer(*c));
        s["containersAboard"] = aboard;
        out["activeShip"] = s;
    } else {
        out["activeShip"] = nullptr;
    }
    // A port counts as docked when it holds a docked ship or is what the player currently
    // controls. The loop does not stop at a match, so the last matching port in the list is
    // reported.
    Port* docked = nullptr;
    if (manager)
        for (auto& port : manager->cl_allports)
            if (port && (port->dockedShip || manager->currentControllable == static_cast<IControllable*>(port.get())))
                docked = port.get();
    out["dockedPort"] = docked ? nlohmann::ordered_json(destinationName(docked->portId)) : nlohmann::ordered_json();
    // Starts as an explicit object so that it prints as {} rather than null without a manager.
    // Keys are destination names, so ports sharing a name would overwrite each other.
    nlohmann::ordered_json offers = nlohmann::ordered_json::object();
    if (manager)
        for (auto& port : manager->cl_allports)
            if (port) offers[destinationName(port->portId)] = describeOrders(*port);
    out["ordersOnOffer"] = offers;
    // Ports without a leveling system are left out here, though they still appear under
    // ordersOnOffer.
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    if (manager)
        for (auto& port : manager->cl_allports)
            if (port && port->levelingSystem)
                levels[destinationName(port->portId)] = {{"xp", port->levelingSystem->currentHarbourXp},
                                                         {"level", port->levelingSystem->currentHarbourLevel},
                                                         {"nextLevelXp", port->levelingSystem->nextLevelXp}};
    out["portLevels"] = levels;
    int completed = 0, delivered = 0;
    if (manager)
        for (auto& port : manager->cl_allports)
            if (port) {
                completed += port->completedOrderCount;
                delivered += port->deliveredContainerCount;
            }
    out["completedOrders"] = completed;
    out["deliveredContainers"] = delivered;
    Autopilot* pilot = engine ? engine->findObjectOfType<Autopilot>() : nullptr;
    if (pilot) {
        nlohmann::ordered_json a;
        a["stage"] = Autopilot::stageName(pilot->stage());
        a["containersDelivered"] = pilot->containersDelivered();
        // The test is for presence, not value: a time of 0 is still written as a number, and null
        // means there is no time yet.
        a["deliverySeconds"] = pilot->deliverySeconds() ? nlohmann::ordered_json(*pilot->deliverySeconds()) : nlohmann::ordered_json();
        a["gaveUp"] = pilot->gaveUpReason().empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(pilot->gaveUpReason());
        out["autopilot"] = a;
    } else {
        out["autopilot"] = nullptr;
    }
    out["pendingNotifications"] = describePendingNotifications();
    return out;
}

}  // namespace tide
