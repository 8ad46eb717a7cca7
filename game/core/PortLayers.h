#pragma once
// The game's physics layers and who meets whom: the docking volume reacts to ships (on the
// default layer) only, the cargo areas (pickup, delivery, a ship's cargo area) to containers
// only; containers rest on quays, decks and each other; solid scenery stops everything but a
// hold's walls and floor, which only hold containers (the hull itself meets the quay).
namespace tw {
class PhysicsSystem;
}

namespace tide {

struct PortLayers {
    static constexpr int Default = 0;
    static constexpr int Scenery = 8;  // quays, land, harbour buildings, rocks
    static constexpr int Container = 9;
    static constexpr int CargoArea = 10;
    static constexpr int DockingArea = 11;
    static constexpr int HoldStructure = 12;  // walls and floors of holds and drop-off grids
    static constexpr int Carried = 13;        // a container while the crane carries it
    static constexpr int LayerCount = 32;
};

/// Sets the collision matrix for the layers above; calling it again changes nothing.
void configurePortLayers(tw::PhysicsSystem& physics);

}  // namespace tide
