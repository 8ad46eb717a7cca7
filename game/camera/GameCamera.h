#pragma once
// The one game camera. Every view is asked for by handing it a stand point; its follow
// behaviour glides there.
#include "game/camera/SmoothFollow.h"
#include "game/core/Singleton.h"

namespace tw {
class Camera;
}

namespace tide {

class CameraStandPoint;

class GameCamera : public Singleton<GameCamera> {
public:
    tw::Ref<SmoothFollow> smoothFollow;
    tw::Ref<tw::Camera> gameCamera;

    void awake() override;
    /// Cancels a pending delayed focus, then glides to the stand point.
    void f_FocusOnCameraStandPoint(const CameraStandPoint* target);
    /// Glides there after `delaySeconds` (a delay of 0 still waits for the next frame).
    void f_FocusOnCameraStandPoint(const CameraStandPoint* target, float delaySeconds);
    /// Sets the markers and jumps the camera there at once.
    void DoFocusOnCameraStandpointInstant(const CameraStandPoint* target);
    void AddCameraRotationInput(glm::vec3 rotation, SmoothFollow::RotationInputType type);
    void SetTargetCameraPositionLocalOffset(glm::vec3 offset);
    glm::vec3 GetTargetCameraPositionLocalOffset() const;
    tw::Camera* GetCamera() const { return gameCamera.get(); }
    bool hasPendingFocus() const { return static_cast<bool>(pendingFocus_); }

private:
    tw::Sequence focusLater(tw::Ref<CameraStandPoint> target, float delaySeconds);
    tw::SequenceHandle pendingFocus_;
};

}  // namespace tide
