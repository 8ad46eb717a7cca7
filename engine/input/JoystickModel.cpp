/*
 * Turns finger positions into a stick reading in a base, deflect, snap sequence. Down and move
 * first settle where the base sits, then deflect measures the finger from it, so the base must
 * move before the value is computed.
 */
#include "engine/input/JoystickModel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace tw {
namespace {

// An axis snaps to full when the stick points within 67.5 degrees of it: 8 directions in all.
const float kSnapCos = std::cos(glm::radians(67.5f));

}  // namespace

void JoystickModel::setRest(glm::vec2 centre, float radius) {
    rest_ = centre;
    // The floor keeps the division by radius_ in deflect finite for a zero or negative radius.
    radius_ = std::max(radius, 1e-6f);
    if (!held_) base_ = rest_;
}

void JoystickModel::pointerDown(glm::vec2 point) {
    held_ = true;
    if (settings_.placement != Placement::Fixed) base_ = point;
    deflect(point);
}

void JoystickModel::pointerMove(glm::vec2 point) {
    if (!held_) return;
    if (settings_.placement == Placement::Dynamic) {
        glm::vec2 offset = point - base_;
        float follow = radius_ * std::max(settings_.dynamicFollowDistance, 0.0f);
        float distance = glm::length(offset);
        // Leaves the finger exactly follow away: radius 50, factor 1 and a finger 80 out shift the
        // base by 30.
        if (distance > follow && distance > 0.0f) base_ += offset / distance * (distance - follow);
    }
    deflect(point);
}

void JoystickModel::pointerUp() { reset(); }

void JoystickModel::reset() {
    held_ = false;
    value_ = glm::vec2(0.0f);
    base_ = rest_;
}

void JoystickModel::deflect(glm::vec2 point) {
    glm::vec2 v = (point - base_) / radius_;
    if (settings_.axisOptions == AxisOptions::HorizontalOnly) v.y = 0.0f;
    if (settings_.axisOptions == AxisOptions::VerticalOnly) v.x = 0.0f;
    float length = glm::length(v);
    if (length <= settings_.deadZone) {
        value_ = glm::vec2(0.0f);
        return;
    }
    if (length > 1.0f) v /= length;
    // Both snaps read the unsnapped v, so snapping x cannot alter the angle that decides y.
    glm::vec2 snapped = v;
    if (settings_.snapX) snapped.x = snap(v.x, v.y);
    if (settings_.snapY) snapped.y = snap(v.y, v.x);
    value_ = snapped;
}

// For (0.9, 0.3) the threshold is about 0.363, so x gives 1 and y gives 0.
float JoystickModel::snap(float value, float other) const {
    if (value == 0.0f) return 0.0f;
    float length = std::sqrt(value * value + other * other);
    return std::fabs(value) >= length * kSnapCos ? std::copysign(1.0f, value) : 0.0f;
}

}  // namespace tw
