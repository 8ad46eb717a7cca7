#pragma once
// Counts whole seconds of game time while running; never reset by its own operations. Others
// that count seconds (the time since the last advertisement) listen to its tick.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tide {

class CounterSeconds : public tw::Component {
public:
    int timePassed = 0;
    /// Raised after each counted second.
    tw::Event<> onTick;

    /// Cancels pending ticks, then ticks every second, the first one second from now.
    void StartTimer();
    void Pause();
    void Tick();
};

}  // namespace tide
