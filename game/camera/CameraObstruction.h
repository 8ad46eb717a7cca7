#pragma once
// Keeps a follow camera's line of sight to its focus clear of the solid scenery. When a quay,
// a building or a rock stands between them, the camera is drawn in along that line to just in
// front of it: quickly, so the view is blocked for a blink at most, and at once where the
// camera would otherwise stand inside something. When the obstruction recedes the camera
// follows it out smoothly, and once the way is clear the follow's own glide takes it back, so it
// never pops. The line is swept with a small box the size of the camera's clearance.
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "game/core/SceneryLayer.h"

namespace tide {

class CameraObstruction {
public:
    uint32_t layers = kSceneryMask;  // what blocks the view; 0: nothing
    float radius = 0.8f;             // m the camera keeps from any surface (beyond its near clip)
    float minimumDistance = 1.0f;    // m from the focus, the closest it is drawn in
    float pullInRate = 12.0f;        // 1/s towards a nearer clear point
    float releaseRate = 5.0f;        // 1/s back out behind a receding obstruction

    /// Where the camera stands this frame when it wants to stand at `wanted`, looking at `focus`.
    glm::vec3 resolve(glm::vec3 focus, glm::vec3 wanted, float dt);
    /// Forgets the last obstruction (a new view).
    void reset() { allowed_ = std::numeric_limits<float>::infinity(); }
    /// m from the focus the camera may stand at now; infinite while the way is clear.
    float allowedDistance() const { return allowed_; }

private:
    float allowed_ = std::numeric_limits<float>::infinity();
};

}  // namespace tide
