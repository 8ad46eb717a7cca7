#pragma once
// The port the ship sails for, as the port menu sees it: the map chooses it and tells its
// listeners. The menu asks this, not the map, so the ports need nothing of the map's.
#include "engine/core/Event.h"

namespace tide {

class Port;

class DestinationChoice {
public:
    /// Raised with the new destination at each choice, also when the same port is chosen again.
    tw::Event<Port*> OnDestinationChange;

    /// The current destination; none until the first choice.
    virtual Port* destination() const = 0;
    /// Chooses `port` as the destination.
    virtual void f_SetDestination(Port* port) = 0;

protected:
    virtual ~DestinationChoice() = default;
};

}  // namespace tide
