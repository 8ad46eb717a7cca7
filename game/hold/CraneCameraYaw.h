#pragma once
// How far the player may swing the crane camera about what it looks at: never further over the
// land (the quay with its gantry legs and the crane's tower) than the view starts, beyond a small
// slack. Seawards it may swing round over the water to the mirror of where it started.
#include <glm/vec3.hpp>

#include "game/util/Range.h"

namespace tide {

/// The yaw offsets (degrees, as SmoothFollow adds them about the world's up) allowed for a camera
/// at `eye` swung about `focus`, with the land lying towards `landward`; Min ≤ 0 ≤ Max.
Range craneCameraYawRange(glm::vec3 focus, glm::vec3 eye, glm::vec3 landward, float slackDegrees);

}  // namespace tide
