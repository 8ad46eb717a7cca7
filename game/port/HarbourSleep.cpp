#include "game/port/HarbourSleep.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/port/GameManager.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {

bool HarbourSleep::shipFar(float limit) const {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship || !port) return false;
    const tw::Transform& hull = ship->cl_boatcontroller ? ship->cl_boatcontroller->transform() : ship->transform();
    const glm::vec3 d = hull.position() - port->transform().position();
    return glm::dot(d, d) > limit * limit;
}

void HarbourSleep::update() {
    if (!port) return;
    if (asleep_) {
        if (!shipFar(wakeDistance) || chartOpen()) {
            wakeAll();
            return;
        }
        if (engine().time().time >= nextSweep_) sweep();
    } else if (shipFar(wakeDistance * kSleepFactor) && !chartOpen()) {
        asleep_ = true;
        sweep();
    }
}

void HarbourSleep::sweep() {
    nextSweep_ = engine().time().time + kSweepSeconds;
    const glm::vec3 at = port->transform().position();
    GameManager* manager = GameManager::instance();
    const Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    auto aboard = [ship](const Container* c) {
        if (ship)
            for (auto& loaded : ship->loadedContainers)
                if (loaded.get() == c) return true;
        return false;
    };
    auto settle = [&](Container* c) {
        if (!c || c->b_delivered || !c->gameObject().activeInHierarchy()) return;
        tw::Rigidbody* body = c->body.get();
        if (c->isAsleep()) {
            // Knocked awake by a neighbour: it sleeps again, where it lies.
            if (body && !body->isSleeping()) body->sleep();
            return;
        }
        if (glm::distance(c->transform().position(), at) > wakeDistance) return;  // aboard or adrift
        if ((body && body->isKinematic()) || aboard(c)) return;  // held, or counted aboard
        c->Sleep();
        sleeping_.emplace_back(c);
    };
    for (auto& order : port->list_orders)
        if (order)
            for (auto& c : order->cargoItems) settle(c.get());
    for (auto& c : port->list_containersInPickupArea) settle(c.get());
    for (auto& c : port->list_containersInDeliveryArea) settle(c.get());
}

void HarbourSleep::wakeAll() {
    asleep_ = false;
    for (auto& c : sleeping_)
        if (c) c->Wake();
    sleeping_.clear();
}

void HarbourSleep::onDisable() { wakeAll(); }

}  // namespace tide
