/*
 * A repeating call under one name drives the count; restarting cancels it first, so no second
 * counts twice.
 */
#include "game/util/CounterSeconds.h"

namespace tide {

namespace {
constexpr const char* kTick = "Tick";
}

void CounterSeconds::StartTimer() {
    cancelInvoke(kTick);
    invokeRepeating(kTick, [this] { Tick(); }, 1.0f, 1.0f);
}

void CounterSeconds::Pause() { cancelInvoke(kTick); }

void CounterSeconds::Tick() {
    ++timePassed;
    onTick.raise();
}

}  // namespace tide
