#include "engine/render/CameraProjection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tw {

glm::mat4 CameraProjection::worldToView() const {
    // The camera's pose without scale; its local +z is the viewing direction.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(cameraToWorld);
}

glm::mat4 CameraProjection::viewToClip() const {
    // Left-handed: +z in view space is in front, as the world's forward axis is.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 CameraProjection::worldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = worldToViewportPoint(world);
    return {viewport.x * pixelSize.x, (1.0f - viewport.y) * pixelSize.y, viewport.z};
}

glm::vec3 CameraProjection::worldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToView() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = viewToClip() * view;
    // Behind the camera w is negative; the division still gives the mirrored point, as callers
    // that check z expect.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 CameraProjection::screenToWorldPoint(glm::vec3 screen) const {
    // A view-space point at depth z lies on the pixel's ray at z; undo the projection in view
    // space, where depth is just the z coordinate.
    const float ndcX = screen.x / pixelSize.x * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / pixelSize.y * 2.0f;
    const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 view(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return position + rotation * view;
}

Ray CameraProjection::screenPointToRay(glm::vec2 screen) const {
    const glm::vec3 nearPoint = screenToWorldPoint({screen, nearClip});
    const glm::vec3 farPoint = screenToWorldPoint({screen, farClip});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace tw
