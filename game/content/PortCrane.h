#pragma once
// Builds a dock crane as scene objects from the "hold/Crane" settings: a tower on the ground
// with a slewing jib, trolley, cable and hook (the crane's handle, resting at its parking place),
// the motor sound, and the crane camera's stand point. A port's crane also gets the port's
// drop-off grid over its delivery area.
#include <glm/vec3.hpp>

namespace tw {
class Engine;
class Transform;
}  // namespace tw

namespace tide {

class CameraStandPoint;
class Crane;
class Port;

/// The crane, under `parent`, whose hook rests at the world point `parking` and whose tower
/// stands beside it (the settings' tower offset, turned by `yawDegrees`) on the ground at
/// `groundY` (world).
Crane& buildCrane(tw::Engine& engine, tw::Transform* parent, glm::vec3 parking, float yawDegrees, float groundY);
/// The crane camera's stand point of a crane built by buildCrane.
CameraStandPoint* craneView(Crane& crane);
/// The port's crane at its crane parking place and the drop-off grid of its delivery area.
Crane* buildPortCrane(tw::Engine& engine, Port& port);

}  // namespace tide
