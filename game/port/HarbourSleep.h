#pragma once
// Lets a harbour the ship is far from cost nothing: its waiting containers sleep (bodies still in
// the physics, no stack checks, countdowns kept as due times) and wake, caught up, when the ship
// comes within `wakeDistance` of the port or the player opens the map. It sleeps again once the
// ship is a fifth further off, so a ship on the edge does not toggle it. Containers aboard a
// ship or held never sleep: only those lying within reach of the port. One still falling or
// sliding goes on, with the velocity it had, when it wakes.
// Near, while no ship is docked here, a waiting container that has lain still for a sweep rests
// the same way; it wakes when knocked, when its countdown starts, when a ship docks (the crane
// may lift what it lies on) or when the map opens.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace tide {

class Container;
class Port;

class HarbourSleep : public tw::Component {
public:
    static constexpr float kSleepFactor = 1.2f;     // of wakeDistance, beyond which it sleeps
    static constexpr float kSweepSeconds = 0.5f;     // how often a sleeping harbour looks for new arrivals
    static constexpr float kStillSpeed = 0.02f;      // m/s and rad/s below which a container lies still
    static constexpr float kStillDrift = 0.01f;      // m it may move between two sweeps and count as still

    tw::Ref<Port> port;
    float wakeDistance = 450.0f;  // m from the port
    std::function<bool()> mapOpen;  // the chart shows every port's cargo: all harbours wake for it

    void update() override;
    void onDisable() override;
    bool isAsleep() const { return asleep_; }

private:
    struct Still {
        tw::Ref<Container> container;
        glm::vec3 at{0.0f};
    };
    bool shipFar(float distance) const;
    /// Sleeps what lies within reach: all of it far off (`rest` off), or near only what lay still
    /// since the last sweep.
    void sweep(bool rest);
    void wakeAll();
    /// Near: wakes the resting containers a blow or a starting countdown calls for.
    void wakeDisturbed();
    bool chartOpen() const { return mapOpen && mapOpen(); }

    bool asleep_ = false;
    double nextSweep_ = 0.0;
    std::vector<tw::Ref<Container>> sleeping_;
    std::vector<Still> still_, stillBefore_;  // near: lying still at this and the last sweep, and where
};

}  // namespace tide
