#pragma once
// An interface element that sticks to the screen position of a world object (plus an offset),
// kept inside the screen borders; when the object is behind the camera it jumps to the
// opposite edge.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace tw {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace tw

namespace tide {

class OffOnScreenIndicator : public tw::Component {
public:
    glm::vec2 clampBorderSize{0.0f};  // px
    tw::Ref<tw::GameObject> currentTarget;
    glm::vec3 offset{0.0f};  // world units added to the target's position

    void awake() override;
    void lateUpdate() override;
    /// Where the element goes for this camera: window pixels (top-left origin) and depth.
    glm::vec3 placementFor(const tw::Camera& camera, glm::vec3 targetPosition) const;

private:
    tw::Ref<tw::ui::RectTransform> myRectTransform;
};

}  // namespace tide
