/*
 * Chooses each update between three states: far off, where everything within reach sleeps; near
 * with a docked ship or the chart open, where all is awake; and near otherwise, where only
 * containers lying still rest. sweep puts containers to sleep and lists them in sleeping_, from
 * which wakeDisturbed and wakeAll wake them. asleep_ marks the far state only, so sleeping_ may
 * hold resting containers while it is false.
 */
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
    // Without a ship or port the harbour counts as near, so it never falls asleep for lack of one.
    if (!ship || !port) return false;
    const tw::Transform& hull = ship->cl_boatcontroller ? ship->cl_boatcontroller->transform() : ship->transform();
    const glm::vec3 d = hull.position() - port->transform().position();
    return glm::dot(d, d) > limit * limit;
}

void HarbourSleep::update() {
    if (!port) return;
    const double now = engine().time().time;
    if (asleep_) {
        if (!shipFar(wakeDistance) || chartOpen()) {
            wakeAll();
            return;
        }
        if (now >= nextSweep_) sweep(false);
        return;
    }
    // With the default 450 m it sleeps beyond 540 m and wakes at 450 m; at 500 m it keeps the
    // state it has.
    if (shipFar(wakeDistance * kSleepFactor) && !chartOpen()) {
        asleep_ = true;
        still_.clear();
        sweep(false);
        return;
    }
    // Near: a docked ship's crane may lift what a container lies on, and the map shows it all.
    if (port->dockedShip || chartOpen()) {
        if (!sleeping_.empty()) wakeAll();
        // Starts the wait over: once the ship has left, the first sweep comes 0.5 s later with no
        // earlier places to compare, so nothing rests before the second.
        still_.clear();
        nextSweep_ = now + kSweepSeconds;
        return;
    }
    wakeDisturbed();
    if (now >= nextSweep_) sweep(true);
}

void HarbourSleep::sweep(bool rest) {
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
    // The places noted at the last sweep become the ones to compare with, and this sweep notes its
    // own.
    std::swap(still_, stillBefore_);
    still_.clear();
    // Still now and where it lay still at the last sweep.
    auto layStill = [&](Container* c, const tw::Rigidbody& body) {
        // A moving container is not noted, so it must pass two further sweeps before it rests.
        if (glm::length(body.velocity()) > kStillSpeed || glm::length(body.angularVelocity()) > kStillSpeed) return false;
        const glm::vec3 p = c->transform().position();
        for (const Still& s : stillBefore_)
            if (s.container == c && glm::distance(s.at, p) <= kStillDrift) return true;
        still_.push_back({c, p});
        return false;
    };
    auto settle = [&](Container* c) {
        if (!c || c->b_delivered || !c->gameObject().activeInHierarchy()) return;
        tw::Rigidbody* body = c->body.get();
        if (c->isAsleep()) {
            // Knocked awake by a neighbour far off: it sleeps again, where it lies.
            if (!rest && body && !body->isSleeping()) body->sleep();
            return;
        }
        if (glm::distance(c->transform().position(), at) > wakeDistance) return;  // aboard or adrift
        if ((body && body->isKinematic()) || aboard(c)) return;  // held, or counted aboard
        // layStill comes last because it notes the container's place; one without a body or with a
        // running countdown is never noted. A far sweep skips all this.
        if (rest && (!body || c->bonusTimerRunning() || !layStill(c, *body))) return;
        c->Sleep();
        sleeping_.emplace_back(c);
    };
    for (auto& order : port->list_orders)
        if (order)
            for (auto& c : order->cargoItems) settle(c.get());
    for (auto& c : port->list_containersInPickupArea) settle(c.get());
    for (auto& c : port->list_containersInDeliveryArea) settle(c.get());
}

void HarbourSleep::wakeDisturbed() {
    for (size_t i = 0; i < sleeping_.size();) {
        Container* c = sleeping_[i].get();
        const bool disturbed = !c || !c->isAsleep() || (c->body && !c->body->isSleeping()) || c->bonusTimerRunning();
        if (!disturbed) {
            ++i;
            continue;
        }
        // The last entry fills the gap and `i` stays put, so the moved entry is checked next.
        if (c) c->Wake();
        sleeping_[i] = sleeping_.back();
        sleeping_.pop_back();
    }
}

void HarbourSleep::wakeAll() {
    asleep_ = false;
    for (auto& c : sleeping_)
        if (c) c->Wake();
    sleeping_.clear();
}

// Once disabled, no update would wake the containers, so they are woken here.
void HarbourSleep::onDisable() { wakeAll(); }

}  // namespace tide
