#pragma once
// The solid bodies of a port: one static box per solid part of its model, on the scenery
// layer, under the port's object. Ships bump into them, scrape along them and stop against
// them; the follow camera keeps out of them.
namespace tw {
class GameObject;
}

namespace tide {

struct PortModel;

/// Returns the object that holds the bodies.
tw::GameObject& addPortColliders(tw::GameObject& port, const PortModel& model);

}  // namespace tide
