#pragma once
// What a port asks of the shop it opens: to open, and to say when the player leaves it (which
// hands the docked ship back). The shop sells for the ports, so it stands above them.
#include "engine/core/Event.h"

namespace tide {

class ShopEntrance {
public:
    tw::Event<> onLeaveShop;

    virtual void DoOpenShop() = 0;

protected:
    virtual ~ShopEntrance() = default;
};

}  // namespace tide
