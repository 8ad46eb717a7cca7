/*
 * Each late update works out a desired camera place from the two markers, glides towards it, lets
 * the obstruction check shorten the way, then turns towards the focus. The order matters, because
 * the turn is measured from the position just set. Changing a marker clears the offsets and the
 * remembered obstruction, so nothing from the old view carries into the new one.
 */
#include "game/camera/SmoothFollow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace tide {
namespace {
constexpr const char* kResetTimer = "ResetToOriginalRotationTimer";
}

void SmoothFollow::awake() {
    tw::GameObject& helper = engine().createObject("SmoothFollow helper");
    helperTransform_ = &helper;
}

// The helper is a separate object made in awake, so it has to be destroyed here explicitly.
void SmoothFollow::onDestroy() {
    if (helperTransform_) engine().destroy(*helperTransform_);
}

void SmoothFollow::resetOffsets() {
    obstruction.reset();
    permanentRotationOffset = glm::vec3(0.0f);
    temporaryRotationOffset = glm::vec3(0.0f);
    TargetCameraPositionLocalOffset = glm::vec3(0.0f);
}

void SmoothFollow::SetTargetCameraPosition(tw::GameObject* marker) {
    // Asking again for the current marker returns early and so keeps the rotation the player has
    // added.
    if (marker == targetCameraPosition_.get()) return;
    targetCameraPosition_ = marker;
    resetOffsets();
}

void SmoothFollow::SetFocusPoint(tw::GameObject* marker) {
    if (marker == focusPoint_.get()) return;
    focusPoint_ = marker;
    resetOffsets();
}

void SmoothFollow::AddRotation(glm::vec3 rotation, RotationInputType type) {
    switch (type) {
        case RotationInputType::Temporary:
            temporaryRotationOffset += rotation;
            // Restarting the timer counts the delay from the latest input: with 5 s, inputs at 0
            // and 3 s spring back at 8 s.
            cancelInvoke(kResetTimer);
            invoke(kResetTimer, [this] { temporaryRotationOffset = glm::vec3(0.0f); }, resetRotationTime);
            return;
        case RotationInputType::Permanent:
            permanentRotationOffset += rotation;
            return;
    }
    // Reached only with a value outside the enum, since both cases return.
    throw std::logic_error("SmoothFollow: rotation input type not implemented");
}

void SmoothFollow::lateUpdate() {
    tw::GameObject* target = targetCameraPosition_.get();
    tw::GameObject* focus = focusPoint_.get();
    // Both markers are needed; until then the camera stays where it is.
    if (!target || !focus) return;
    float dt = static_cast<float>(engine().time().deltaTime);
    tw::Transform& self = transform();
    glm::vec3 focusPosition = focus->transform().position();

    // 1. Where the camera wants to be.
    glm::vec3 desired;
    if (followBehind) {
        glm::vec3 p = target->transform().position() + TargetCameraPositionLocalOffset;
        // Swinging about the focus by the yaw offset, around the world up axis.
        glm::quat yaw = tw::eulerToQuat({0.0f, rotationOffset().y, 0.0f});
        desired = focusPosition + yaw * (p - focusPosition);
        if (helperTransform_)
            helperTransform_->transform().setPositionAndRotation(desired, yaw * target->transform().rotation());
    } else {
        // In this mode the marker's position is read as a height and a distance in the focus's own
        // frame: y 5 and z 12 put the camera 5 up and 12 behind.
        glm::vec3 t = target->transform().position();
        desired = focus->transform().transformPoint({0.0f, t.y + TargetCameraPositionLocalOffset.y, -t.z});
    }

    // 2. Glide there; a long frame jumps straight to it. Scenery between the focus and the
    // camera draws the camera in.
    float moveFraction = std::clamp(dt * damping, 0.0f, 1.0f);
    // At damping 5, a 1/60 s frame covers about 8% of the way, and one of 0.2 s or more all of it.
    // The obstruction check gets the glided place, not the final one, so it tests where the camera
    // would really stand this frame.
    self.setPosition(obstruction.resolve(focusPosition, glm::mix(self.position(), desired, moveFraction), dt));

    // 3. Turn towards the focus.
    glm::vec3 up = focus->transform().up();
    glm::quat wanted = tw::lookRotation(focusPosition - self.position(), up);
    if (!smoothRotation) {
        self.setRotation(wanted);
        return;
    }
    float turnFraction = std::clamp(dt * rotationDamping, 0.0f, 1.0f);
    // The blend is done on the whole rotation and then split into angles, so that each axis can be
    // taken or left on its own.
    glm::vec3 smoothed = tw::quatToEuler(glm::slerp(self.rotation(), wanted, turnFraction));
    glm::vec3 current = self.eulerAngles();
    // An axis whose flag is off keeps its present angle; with all three off, the camera does not
    // turn.
    self.setEulerAngles({followRotationX ? smoothed.x : current.x, followRotationY ? smoothed.y : current.y,
                         followRotationZ ? smoothed.z : current.z});
}

}  // namespace tide
