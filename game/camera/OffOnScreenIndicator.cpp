/*
 * Projects a world target to window pixels, holds the result inside a border and moves an
 * interface element there after the frame's updates. The placement is separate from the move, so
 * other code can ask for it without touching the element.
 */
#include "game/camera/OffOnScreenIndicator.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/TransformIndicator.h"

namespace tide {

void OffOnScreenIndicator::awake() { myRectTransform = gameObject().getComponent<tw::ui::RectTransform>(); }

glm::vec3 OffOnScreenIndicator::placementFor(const tw::Camera& camera, glm::vec3 targetPosition) const {
    glm::vec3 world = targetPosition + offset;
    glm::vec3 s = camera.worldToScreenPoint(world);
    glm::vec2 screen = camera.pixelSize();
    // The border limits the element's centre, not its whole area. With a border of 40 in a 1920 px
    // window, x stays within 40 to 1880.
    float x = glm::clamp(s.x, clampBorderSize.x, screen.x - clampBorderSize.x);
    float y = glm::clamp(s.y, clampBorderSize.y, screen.y - clampBorderSize.y);
    float z = glm::clamp(s.z, camera.nearClip, camera.farClip);
    // Behind the camera the projection is mirrored: the element goes to the opposite edge.
    if (glm::dot(world - camera.transform().position(), camera.transform().forward()) < 0.0f)
        x = x < screen.x * 0.5f ? screen.x : 0.0f;
    // For a target behind the camera, x is the bare window edge, without the border.
    return {x, y, z};
}

void OffOnScreenIndicator::lateUpdate() {
    tw::Camera* camera = indicatorCamera();
    if (!camera || !currentTarget || !myRectTransform) return;
    glm::vec3 p = placementFor(*camera, currentTarget->transform().position());
    myRectTransform->setScreenPosition({p.x, p.y});
}

}  // namespace tide
