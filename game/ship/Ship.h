#pragma once
// The root component of every playable ship: its identity, its docked state with the dock and
// undock events, and the saved upgrades and skin it applies. Sailing is done by its controller.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tide {

class BoatController;
struct BaseBoatStats;

class Ship : public tw::Component {
public:
    tw::Event<> OnDock;
    tw::Event<> OnUndock;
    tw::Ref<BoatController> cl_boatcontroller;
    std::string boatId;
    /// The hull texture (skin) in use, as named by the ship catalogue.
    std::string hullSkin;

    bool IsDocked() const { return isDocked_; }
    /// A change raises OnDock (false to true) or OnUndock (true to false); the same value does nothing.
    void SetIsDocked(bool docked);

    /// Applies this ship's saved state: the top-speed level and the skin. The base stats passed
    /// in are not consulted.
    void ApplyBoatStats(const BaseBoatStats* givenStats);

private:
    bool isDocked_ = false;
};

}  // namespace tide
