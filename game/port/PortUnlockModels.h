#pragma once
// Turns a port's unlock data into shapes: the parts of one placed element (in the element's own
// frame, coloured for this port), its footprint on the ground in the port's frame, and the
// footprints of the port's working places that unlocked elements must keep clear of: the pickup,
// delivery and docking areas, the crane with its boom, and the water in front of the quay where
// the ship comes and goes.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/port/PortModel.h"
#include "game/progression/PortUnlocks.h"

namespace tide {

struct PortDefinition;

/// An axis-aligned rectangle on the ground (x, z) in the port's frame, m.
struct GroundRect {
    glm::vec2 min{0.0f}, max{0.0f};
    std::string name;
    bool overlaps(const GroundRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

/// The parts of `placement` in the element's frame; unknown pieces, shapes or colours are
/// logged naming `where` and give nothing or the piece's default.
PortModel unlockElementModel(const PortUnlocks& unlocks, const UnlockPlacement& placement, const std::string& where);
/// The ground the element's parts cover, in the port's frame.
GroundRect unlockFootprint(const PortModel& element, const UnlockPlacement& placement);
/// The places unlocked elements keep clear of.
std::vector<GroundRect> portWorkingAreas(const PortDefinition& port);
/// The quay's own buildings and tanks.
std::vector<GroundRect> portBuildings(const PortDefinition& port);
/// True when `r` lies on the port's quay or land (never over the water).
bool onPortGround(const PortDefinition& port, const GroundRect& r);

}  // namespace tide
