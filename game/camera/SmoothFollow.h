#pragma once
// Glides the camera towards its target marker and turns it towards its focus marker every
// frame, following them as they move. Two yaw offsets swing the camera around the focus: a
// temporary one that springs back some seconds after its last input and a permanent one. The
// camera keeps its line of sight to the focus clear of the scenery (CameraObstruction).
#include "engine/core/Component.h"
#include "game/camera/CameraObstruction.h"

namespace tide {

class SmoothFollow : public tw::Component {
public:
    enum class RotationInputType { Permanent = 0, Temporary = 1 };

    float damping = 5.0f;          // 1/s, position follow rate
    bool followBehind = true;
    bool followRotationX = false;
    bool followRotationY = false;
    bool followRotationZ = false;
    float rotationDamping = 10.0f;  // 1/s
    bool smoothRotation = true;
    float resetRotationTime = 5.0f;  // s a temporary rotation lasts after its last input
    glm::vec3 permanentRotationOffset{0.0f};  // degrees; only y (yaw) acts
    glm::vec3 temporaryRotationOffset{0.0f};
    glm::vec3 TargetCameraPositionLocalOffset{0.0f};
    CameraObstruction obstruction;

    tw::GameObject* TargetCameraPosition() const { return targetCameraPosition_.get(); }
    tw::GameObject* FocusPoint() const { return focusPoint_.get(); }
    /// A different marker resets both rotation offsets and the target offset; the same one
    /// changes nothing.
    void SetTargetCameraPosition(tw::GameObject* marker);
    tw::GameObject* targetCameraPosition() const { return targetCameraPosition_.get(); }
    void SetFocusPoint(tw::GameObject* marker);
    glm::vec3 rotationOffset() const { return permanentRotationOffset + temporaryRotationOffset; }

    void AddRotation(glm::vec3 rotation, RotationInputType type);

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    void resetOffsets();

    tw::Ref<tw::GameObject> targetCameraPosition_;
    tw::Ref<tw::GameObject> focusPoint_;
    tw::Ref<tw::GameObject> helperTransform_;  // hidden auxiliary object for the follow-behind pose
};

}  // namespace tide
