#pragma once
// Whether an order still has a container waiting in its port's pickup area: asked of the
// physics, so a container counts from where it stands, not from what the area last reported.
namespace tw {
class BoxCollider;
}

namespace tide {

class CargoSet;

/// True when a collider of one of the order's containers (or of their descendants) overlaps the
/// pickup area's box, queried on every layer but the ignore-raycast one.
bool hasItemsInPickupArea(const tw::BoxCollider* pickupAreaCollider, const CargoSet& order);

}  // namespace tide
