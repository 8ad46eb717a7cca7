#pragma once
// Lets a harbour the ship is far from cost nothing: its waiting containers sleep (bodies still in
// the physics, no stack checks, countdowns kept as due times) and wake, caught up, when the ship
// comes within `wakeDistance` of the port or the player opens the map. It sleeps again once the
// ship is a fifth further off, so a ship on the edge does not toggle it. Containers aboard a
// ship or held never sleep: only those lying within reach of the port. One still falling or
// sliding goes on, with the velocity it had, when it wakes.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace tide {

class Container;
class Port;

class HarbourSleep : public tw::Component {
public:
    static constexpr float kSleepFactor = 1.2f;     // of wakeDistance, beyond which it sleeps
    static constexpr float kSweepSeconds = 0.5f;     // how often a sleeping harbour looks for new arrivals

    tw::Ref<Port> port;
    float wakeDistance = 450.0f;  // m from the port
    std::function<bool()> mapOpen;  // the chart shows every port's cargo: all harbours wake for it

    void update() override;
    void onDisable() override;
    bool isAsleep() const { return asleep_; }

private:
    bool shipFar(float distance) const;
    void sweep();
    void wakeAll();
    bool chartOpen() const { return mapOpen && mapOpen(); }

    bool asleep_ = false;
    double nextSweep_ = 0.0;
    std::vector<tw::Ref<Container>> sleeping_;
};

}  // namespace tide
