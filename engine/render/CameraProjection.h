#pragma once
// The maths of a perspective camera in the engine's axes (x right, y up, z forward): view and
// projection matrices, world <-> screen mapping and the view volume. Screen positions are in
// pixels from the top-left corner with y growing downwards, as pointer input reports them.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/Ray.h"

namespace tw {

struct CameraProjection {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units
    glm::vec2 pixelSize{1280.0f, 720.0f};

    float aspect() const { return pixelSize.y > 0.0f ? pixelSize.x / pixelSize.y : 1.0f; }
    glm::mat4 worldToView() const;
    /// Depth maps to -1 (near) .. 1 (far) in clip space.
    glm::mat4 viewToClip() const;
    glm::mat4 worldToClip() const { return viewToClip() * worldToView(); }

    /// x, y in pixels (top-left origin, y down); z = distance in front of the camera along its
    /// forward axis in world units (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    /// The inverse of worldToScreenPoint: the point at depth `screen.z` under pixel (x, y).
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    /// x, y in [0, 1] from the bottom-left corner of the view; z as for the screen point.
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    /// From the near plane through the pixel, away from the camera.
    Ray screenPointToRay(glm::vec2 screen) const;
    Frustum frustum() const { return Frustum::fromMatrix(worldToClip()); }
};

}  // namespace tw
