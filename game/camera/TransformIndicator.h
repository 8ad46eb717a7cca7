#pragma once
// The waypoint indicator: a marker over the target while it is in view, a left or right arrow
// at the screen edge while it is not, and nothing once the camera is within reach of it. It
// stays hidden until it is given a target.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace tw {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace tw

namespace tide {

class TransformIndicator : public tw::Component {
public:
    enum class State { None = 0, OnScreen = 1, OffScreenRight = 2, OffScreenLeft = 3 };

    tw::Ref<tw::ui::RectTransform> OnScreenIndicator;
    tw::Ref<tw::ui::RectTransform> RightOffScreenIndicator;
    tw::Ref<tw::ui::RectTransform> LeftOffScreenIndicator;
    float targetReachedDistance = 100.0f;  // world units
    tw::Ref<tw::GameObject> targetTransform;

    void awake() override;
    void update() override;
    void SetTarget(tw::GameObject* target, tw::Color targetColor);
    State currentState() const { return currentState_; }
    /// Shows the parts of `state`; writing the current state again does nothing.
    void setCurrentState(State state);
    /// The state for a camera and target as they stand (the reach distance included).
    State stateFor(const tw::Camera& camera, glm::vec3 target) const;

private:
    State currentState_ = State::None;
};

/// The game camera's camera, else the main camera.
tw::Camera* indicatorCamera();

}  // namespace tide
