#pragma once
// One ship's preview model: a copy of its hull that does not sail, standing at a berth of the
// shipyard, with the place from which the shop's camera looks at it.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/ship/ShipModel.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class CameraStandPoint;
class ShipFlag;

struct BoatPreview {
    std::string boatId;
    tw::Ref<tw::GameObject> boatObj;
    /// Shows the skin: the hull is rebuilt in the skin's colour.
    tw::Ref<tw::MeshRenderer> boatRenderer;
    tw::Ref<CameraStandPoint> previewStandpoint;
    /// The flag the model flies.
    tw::Ref<ShipFlag> flag;
    /// Which way the shop looks at the model (world), from its authored view.
    std::optional<glm::vec3> viewDirection;
    /// The hull the model is built from.
    ShipModel model;
};

}  // namespace tide
