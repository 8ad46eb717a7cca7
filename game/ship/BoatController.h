#pragma once
// The ship's controller: takes the player's control at sea and drives the engine.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/IControllable.h"

namespace tide {

class BoatEngine;
class Ship;

class BoatController : public tw::Component, public IControllable {
public:
    /// Raised with true when the player takes control of the ship, false when control ends.
    tw::Event<bool> d_OnControlchange;
    tw::Ref<BoatEngine> engine;
    tw::Ref<Ship> ship;
    float forwardThrottle = 0.0f;
    float sidewaysThrottle = 0.0f;

    void f_OnStartControl() override;
    void f_OnEndControl() override;
    bool hasControl() const { return hasControl_; }

private:
    bool hasControl_ = false;
};

}  // namespace tide
