#pragma once
// A nitro canister at sea: the ship that takes it gets `nitroTime` seconds more boost on its
// engine (up to the engine's most) and the "nitro" sound plays.
#include "game/ship/SeaPickup.h"

namespace tide {

class Nitro : public SeaPickup {
public:
    float nitroTime = 5.0f;  // s of boost given

    Nitro() { timeOutReappear = 20.0f; }

protected:
    void collect() override;
};

}  // namespace tide
