#pragma once
// Counts whole seconds of game time while running; never reset by its own operations.
#include "engine/core/Component.h"

namespace tide {

class CounterSeconds : public tw::Component {
public:
    int timePassed = 0;

    /// Cancels pending ticks, then ticks every second, the first one second from now.
    void StartTimer();
    void Pause();
    void Tick() { ++timePassed; }
};

}  // namespace tide
