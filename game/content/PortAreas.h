#pragma once
// A port's working areas, built from its definition (PortDefinition) under the port's object:
// the docking area on the water in front of the quay (also the berth the ship is parked at), the
// pickup area on the quay with its order spawn locations, the delivery area painted in the
// port's colour with its symbol, the crane's parking place, the view of the quay while docked and
// the port's name plate on screen.
namespace tw {
class Engine;
}

namespace tide {

class Port;
struct PortDefinition;

/// Builds the port's areas from `definition` and wires them to the port, with its colour,
/// symbol and order templates. Also sets the collision layers of ports and cargo.
void buildPortAreas(tw::Engine& engine, Port& port, const PortDefinition& definition);
/// Gives the port menu's pages the port's crane (i_Crane) and its drop-off grid, which stays
/// hidden until a container for this port hangs on the crane.
void wirePortMenuCrane(Port& port);

}  // namespace tide
