#pragma once
// A coin at sea: the ship that takes it earns the economy's collectable price and the "coin"
// sound plays.
#include "engine/core/Event.h"
#include "game/ship/SeaPickup.h"

namespace tide {

class Coin : public SeaPickup {
public:
    using OnPickup = tw::Handler<>;
    /// Raised when the coin is taken.
    tw::Event<> onPickup;
    /// Raised when it comes back.
    tw::Event<> OnReAppear;

    Coin() { timeOutReappear = 30.0f; }

protected:
    void collect() override;
    void reappeared() override { OnReAppear.raise(); }
};

}  // namespace tide
