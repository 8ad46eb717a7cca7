/*
 * Widens a camera's vertical field of view in windows narrower than the reference shape, so the
 * horizontal view stays the same. The component recomputes it from the window size in each late
 * update.
 */
#include "game/camera/AspectFieldOfView.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"

namespace tide {

float fieldOfViewForAspect(float fieldOfView, float referenceAspect, float aspect, float maxFieldOfView) {
    if (aspect <= 0.0f || aspect >= referenceAspect) return fieldOfView;
    // With 55 degrees at 16:9 this is about 0.926; a square window then gets about 85.6 degrees.
    const float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f) * referenceAspect;  // at distance 1
    const float widened = glm::degrees(2.0f * std::atan(halfWidth / aspect));
    // The inner max keeps the clamp's bounds in order when the limit is below the base angle.
    return std::clamp(widened, fieldOfView, std::max(fieldOfView, maxFieldOfView));
}

void AspectFieldOfView::lateUpdate() {
    auto* camera = getComponent<tw::Camera>();
    if (!camera) return;
    const glm::vec2 pixels = camera->pixelSize();
    // A window of zero height counts as the reference shape, which leaves the angle unwidened.
    const float aspect = pixels.y > 0.0f ? pixels.x / pixels.y : referenceAspect;
    camera->fieldOfView = fieldOfViewForAspect(fieldOfView, referenceAspect, aspect, maxFieldOfView);
}

}  // namespace tide
