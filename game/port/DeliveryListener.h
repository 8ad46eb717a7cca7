#pragma once
// Hears each container as it is delivered: what it earned and the balance before its order is
// paid. The analytics listen; a container tells whichever listener the scene holds.
namespace tide {

class DeliveryListener {
public:
    virtual void OnCargoItemDelivery(int earnings, int totalMoney) = 0;

protected:
    virtual ~DeliveryListener() = default;
};

}  // namespace tide
