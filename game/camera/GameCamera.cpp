/*
 * Turns requests for a view into marker changes on the follow behaviour, which does the actual
 * movement. A single handle tracks the delayed request, so a newer request, immediate or delayed,
 * replaces one still waiting. Offsets and rotation input are passed straight on and do nothing
 * without a follow.
 */
#include "game/camera/GameCamera.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraStandPoint.h"

namespace tide {

void GameCamera::awake() {
    if (!smoothFollow) smoothFollow = getComponent<SmoothFollow>();
    if (!gameCamera) gameCamera = getComponent<tw::Camera>();
}

// A null target still cancels the waiting request but leaves the current markers as they are.
void GameCamera::f_FocusOnCameraStandPoint(const CameraStandPoint* target) {
    if (pendingFocus_) {
        stopSequence(pendingFocus_);
        pendingFocus_ = {};
    }
    if (!target || !smoothFollow) return;
    smoothFollow->SetTargetCameraPosition(target->targetCameraPosition.get());
    smoothFollow->SetFocusPoint(target->focusPoint.get());
}

void GameCamera::f_FocusOnCameraStandPoint(const CameraStandPoint* target, float delaySeconds) {
    if (pendingFocus_) stopSequence(pendingFocus_);
    pendingFocus_ = startSequence(focusLater(const_cast<CameraStandPoint*>(target), delaySeconds));
}

tw::Sequence GameCamera::focusLater(tw::Ref<CameraStandPoint> target, float delaySeconds) {
    if (delaySeconds > 0.0f)
        co_await tw::waitSeconds(delaySeconds);
    else
        co_await tw::nextFrame();
    // The handle is cleared first, since the focus call would otherwise stop the very sequence
    // that is running it.
    pendingFocus_ = {};
    f_FocusOnCameraStandPoint(target.get());
}

void GameCamera::DoFocusOnCameraStandpointInstant(const CameraStandPoint* target) {
    // The follow gets the same markers, so it holds the new view instead of gliding back to the
    // old one.
    f_FocusOnCameraStandPoint(target);
    if (!target || !target->targetCameraPosition || !target->focusPoint) return;
    // The position comes before the turn, because the look direction is taken from where the
    // camera stands.
    transform().setPosition(target->targetCameraPosition->transform().position());
    transform().lookAt(target->focusPoint->transform().position());
}

void GameCamera::AddCameraRotationInput(glm::vec3 rotation, SmoothFollow::RotationInputType type) {
    if (smoothFollow) smoothFollow->AddRotation(rotation, type);
}

void GameCamera::SetTargetCameraPositionLocalOffset(glm::vec3 offset) {
    if (smoothFollow) smoothFollow->TargetCameraPositionLocalOffset = offset;
}

glm::vec3 GameCamera::GetTargetCameraPositionLocalOffset() const {
    return smoothFollow ? smoothFollow->TargetCameraPositionLocalOffset : glm::vec3(0.0f);
}

}  // namespace tide
