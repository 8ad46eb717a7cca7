/*
 * Values an order, binds its containers to it and sums up how they were delivered. Initialize
 * draws the bonus, experience and time limit unless the template's own values stand, then passes
 * them to SetOrderInfo, which collects the containers and points each at the port and back at this
 * order. The summary methods then read the containers' state together with the counts carried over
 * from a saved voyage, since cargoItems alone may no longer hold the whole order.
 */
#include "game/port/CargoSet.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/port/GameManager.h"
#include "game/port/Container.h"
#include "game/port/Port.h"

namespace tide {

// Small orders pay more per cell. With a base of 100, 5 cells give 700, 6 to 10 give 300, 11 give
// 100 and 12 or more give 50; the half is cut to a whole number, so 75 gives 37.
int CargoSet::priceForCells(int base, int cells) {
    if (cells < 6) return base * 7;
    if (cells <= 10) return base * 3;
    if (cells == 11) return base;
    return static_cast<int>(static_cast<double>(base) * 0.5);
}

int CargoSet::ShippingPrice() const {
    // The saved price wins because summing cargoItems would leave out containers delivered or lost
    // before the save.
    if (savedShippingPrice > 0) return savedShippingPrice;
    int base = 0, cells = 0;
    for (auto& c : cargoItems)
        if (c) {
            base += c->ShippingPrice();
            cells += c->cellCount();
        }
    return priceForCells(base, cells);
}

void CargoSet::Initialize(Destination destination) {
    cargoDestination = destination;
    GameManager* manager = GameManager::instance();
    Port* port = manager ? manager->f_GetPortInfo(destination) : nullptr;
    // Measured from the order's own position, so the order must already stand at its port. Without
    // a target port the distance is 0 and the limit is the random draw alone.
    float distance = port ? glm::distance(transform().position(), port->transform().position()) : 0.0f;
    int timeLimit = i_deliveryTimeSeconds;
    if (!ignoreRandomValues) {
        // The bonus factor comes from a generator of its own, seeded from the game's seed like every draw.
        tw::Rng bonusDraw = tw::Random::makeGenerator();
        // The bonus below multiplies ShippingPrice, which sums cargoItems; SetOrderInfo fills that
        // list only later, so it is filled here first.
        if (cargoItems.empty())
            for (Container* c : gameObject().getComponentsInChildren<Container>()) cargoItems.emplace_back(c);
        completeDeliveryBonus = bonusDraw.range(1, 5) * ShippingPrice();
        orderXp = static_cast<int32_t>(std::ceil(tw::Random::range(1.0f, 5.0f) * 150.0f));
        // 1000 m with a draw of 30 gives 30 + 1000 / 20 = 80 s.
        timeLimit = timeLimitFor(distance, tw::Random::range(10, 60));
        i_deliveryTimeSeconds = timeLimit;
    }
    SetOrderInfo(cargoDestination, timeLimit, inTimeBonus, completeDeliveryBonus);
}

void CargoSet::SetOrderInfo(Destination destination, int deliveryTime, int bonus, int completeBonus) {
    // The containers are looked up among the children, so this has to come before the loop below
    // moves them to cargoSetParent.
    cargoItems.clear();
    for (Container* c : gameObject().getComponentsInChildren<Container>()) cargoItems.emplace_back(c);
    cargoDestination = destination;
    inTimeBonus = bonus;
    completeDeliveryBonus = completeBonus;
    i_deliveryTimeSeconds = deliveryTime;
    GameManager* manager = GameManager::instance();
    Port* port = manager ? manager->f_GetPortInfo(destination) : nullptr;
    if (!port) tw::Log::warning("targetport could not be found! Cannot properly setup cargoset", this);
    destination_ = port;
    tw::Transform* parent = manager && manager->cargoSetParent ? &manager->cargoSetParent->transform() : nullptr;
    for (auto& ref : cargoItems) {
        Container* c = ref.get();
        c->SetDeliveryTimeTxt(deliveryTime);
        if (parent) c->transform().setParent(parent, true);
        c->f_SetDestination(port);
        c->parentSet = this;
    }
}

void CargoSet::StartTimers() {
    for (auto& c : cargoItems)
        if (c) c->StartBonusTimer();
}

void CargoSet::StopTimers() {
    for (auto& c : cargoItems)
        if (c) c->StopTimer();
}

CargoSet::DeliverySummary CargoSet::GetDeliverySummary() const {
    return {GetIfAllInTime(), GetIfAllDelivered(), GetAmountDelivered(), ShippingPrice(),
            inTimeBonus,      completeDeliveryBonus, orderXp};
}

void CargoSet::GlowCargoItems(bool state) {
    for (auto& c : cargoItems)
        if (c) c->Glow(state);
}

// A container whose reference has gone counts as undelivered. An empty list with nothing lost
// counts as delivered, as when the whole order was handed in before the save.
bool CargoSet::GetIfAllDelivered() const {
    if (lostBefore > 0) return false;
    for (auto& c : cargoItems)
        if (!c || !c->b_delivered) return false;
    return true;
}

// A container delivered with exactly 0 seconds left is late, and one late delivery before the save
// spoils the whole order.
bool CargoSet::GetIfAllInTime() const {
    if (lostBefore > 0 || !deliveredBeforeInTime) return false;
    for (auto& c : cargoItems)
        if (!c || !c->b_delivered || c->f_GetTimeLeft() <= 0) return false;
    return true;
}

int CargoSet::GetAmountDelivered() const {
    int n = deliveredBefore;
    for (auto& c : cargoItems)
        if (c && c->b_delivered) ++n;
    return n;
}

// Relies on SetOrderInfo having moved the containers out to cargoSetParent.
void CargoSet::f_UnbindContainersfromSet() { engine().destroy(gameObject()); }

}  // namespace tide
