#pragma once
// An order: containers a port offers together, bound for one destination port, with a price,
// a time limit, an in-time bonus, a complete-delivery bonus and experience for the destination.
// Created from a template by a port; set up with Initialize, which values it (unless the
// template keeps its authored values) and binds its containers to it and to the destination.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Destination.h"

namespace tide {

class Container;
class Port;

class CargoSet : public tw::Component {
public:
    /// What a completed order reports.
    struct DeliverySummary {
        bool inTime = false;
        bool allDelivered = false;
        int32_t amountDelivered = 0;
        int32_t containerPrice = 0;
        int32_t inTimeBonus = 0;
        int32_t completeDeliveryBonus = 0;
        int32_t experience = 0;
    };

    std::vector<tw::Ref<Container>> cargoItems;
    /// The template it was made from (by name), so a saved voyage can make it again.
    std::string templateName;
    /// Containers of an order made again from a saved voyage that are no longer among
    /// cargoItems: delivered before (and whether every one of them was in time), or lost.
    int32_t deliveredBefore = 0;
    bool deliveredBeforeInTime = true;
    int32_t lostBefore = 0;
    /// The price of an order made again from a saved voyage (the whole order's); 0: from cargoItems.
    int32_t savedShippingPrice = 0;
    bool ignoreRandomValues = false;
    Destination cargoDestination = Destination::NewStrasso;
    int32_t inTimeBonus = 1000;
    int32_t completeDeliveryBonus = 0;
    int32_t i_deliveryTimeSeconds = 60;
    int32_t orderXp = 500;

    /// The order's price: the containers' prices times a factor set by their total cells.
    int ShippingPrice() const;
    static int priceForCells(int basePrice, int cells);
    /// The time limit for `distance` metres: 10 to 59 s plus one second per 20 m.
    static int timeLimitFor(float distance, int draw10To59) { return draw10To59 + static_cast<int>(distance) / 20; }

    void Initialize(Destination destination);
    void SetOrderInfo(Destination cargoDestination, int deliveryTime, int inTimeBonus, int completeDeliveryBonus);
    /// Stops every countdown; the order has been reported and pays no more.
    void SetOrderCompleted() {
        StopTimers();
        completed_ = true;
    }
    bool isCompleted() const { return completed_; }
    void StartTimers();
    void StopTimers();
    DeliverySummary GetDeliverySummary() const;
    void GlowCargoItems(bool state);
    bool GetIfAllDelivered() const;
    bool GetIfAllInTime() const;
    int GetAmountDelivered() const;
    /// Destroys the order's own object; its containers, no longer under it, stay.
    void f_UnbindContainersfromSet();
    Port* f_GetDestination() const { return destination_.get(); }

private:
    tw::Ref<Port> destination_;
    bool completed_ = false;
};

}  // namespace tide
