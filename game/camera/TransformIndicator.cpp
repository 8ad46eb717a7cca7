/*
 * Points the player to a world target with one of three interface elements: one on the target
 * while it is in view, or one for the side to turn to. Each update derives a state from the camera
 * and the target, and the elements are switched only when that state changes. The camera lookup is
 * shared with the other screen markers.
 */
#include "game/camera/TransformIndicator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/GameCamera.h"

namespace tide {
namespace {

// Replaces the camera's far plane in the visibility test only; the camera itself is not changed.
constexpr float kUnlimitedFar = 100000.0f;  // world units: distance never hides the target

void show(tw::ui::RectTransform* r, bool visible) {
    if (r) r->gameObject().setActive(visible);
}

// Yaw in degrees of a forward direction, about the up axis (0 along +z, 90 along +x).
float yawOf(glm::vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

// Prefers the game camera's own lens and falls back to the main camera, for instance before a game
// camera exists. The result can still be null, so callers check it.
tw::Camera* indicatorCamera() {
    if (auto* game = GameCamera::instance(); game && game->gameCamera) return game->gameCamera.get();
    return tw::Camera::main();
}

void TransformIndicator::awake() {
    show(OnScreenIndicator.get(), false);
    show(RightOffScreenIndicator.get(), false);
    show(LeftOffScreenIndicator.get(), false);
    // Without a target the component sleeps until SetTarget enables it.
    if (!targetTransform) setEnabled(false);
}

// Colours whichever of the elements exist and have a graphic, then enables the component so that
// updates run.
void TransformIndicator::SetTarget(tw::GameObject* target, tw::Color targetColor) {
    targetTransform = target;
    for (tw::ui::RectTransform* r : {OnScreenIndicator.get(), RightOffScreenIndicator.get(), LeftOffScreenIndicator.get()})
        if (r)
            if (auto* g = r->gameObject().getComponent<tw::ui::Graphic>()) g->color = targetColor;
    setEnabled(true);
}

TransformIndicator::State TransformIndicator::stateFor(const tw::Camera& camera, glm::vec3 target) const {
    tw::CameraProjection view = camera.projection();
    view.farClip = kUnlimitedFar;
    State state;
    // The bounds have no size, so this tests the target's single point and not the extent of its
    // object.
    if (view.frustum().intersects(tw::Bounds{target, target})) {
        state = State::OnScreen;
    } else {
        glm::vec3 camForward = camera.transform().forward();
        float difference = yawOf(target - camera.transform().position()) - yawOf(camForward);
        while (difference > 180.0f) difference -= 360.0f;
        while (difference <= -180.0f) difference += 360.0f;
        // The difference is wrapped first, so the shorter turn decides: a target at yaw 170 seen
        // from a heading of -170 gives 340, which becomes -20 and means left.
        state = difference > 0.0f ? State::OffScreenRight : State::OffScreenLeft;
    }
    // Checked last so that it overrides the other states: close to the target no element shows,
    // even with the target in view.
    if (glm::distance(camera.transform().position(), target) < targetReachedDistance) state = State::None;
    return state;
}

void TransformIndicator::update() {
    tw::Camera* camera = indicatorCamera();
    if (!camera || !targetTransform) return;
    glm::vec3 target = targetTransform->transform().position();
    State state = stateFor(*camera, target);
    if (state == State::OnScreen && OnScreenIndicator) {
        glm::vec3 s = camera->worldToScreenPoint(target);
        // Placed before the state change below, so the element is already in position when it
        // first appears.
        OnScreenIndicator->setScreenPosition({s.x, s.y});
    }
    setCurrentState(state);
}

void TransformIndicator::setCurrentState(State state) {
    // Leaves the elements alone while the state holds, instead of setting them active or inactive
    // every frame.
    if (state == currentState_) return;
    switch (state) {
        case State::None:
        case State::OnScreen:
        case State::OffScreenRight:
        case State::OffScreenLeft:
            show(OnScreenIndicator.get(), state == State::OnScreen);
            show(RightOffScreenIndicator.get(), state == State::OffScreenRight);
            show(LeftOffScreenIndicator.get(), state == State::OffScreenLeft);
            break;
        default:
            tw::Log::error("TransformIndicator: state not implemented", this);
            // Returning here keeps the last valid state, so an unknown value is never stored.
            return;
    }
    currentState_ = state;
}

}  // namespace tide
