#include "game/shop/PreviewFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace tide {
namespace {

constexpr float kFocusAhead = 2.0f;  // m

struct Axes {
    glm::vec3 right, up, forward;
};

Axes axesOf(glm::vec3 forward) {
    Axes a;
    a.forward = glm::normalize(forward);
    glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), a.forward);
    if (glm::length(side) < 1e-4f) side = glm::vec3(1, 0, 0);  // straight down: any side will do
    a.right = glm::normalize(side);
    a.up = glm::cross(a.forward, a.right);
    return a;
}

/// The points' extent on the view plane at distance 1 (tangents of their angles off the axis).
struct Extent {
    glm::vec2 lo{std::numeric_limits<float>::max()};
    glm::vec2 hi{std::numeric_limits<float>::lowest()};
    bool behind = false;
};

Extent extentFrom(std::span<const glm::vec3> points, glm::vec3 eye, const Axes& a) {
    Extent e;
    for (const glm::vec3& p : points) {
        const glm::vec3 d = p - eye;
        const float depth = glm::dot(d, a.forward);
        if (depth < 0.1f) {
            e.behind = true;
            continue;
        }
        const glm::vec2 t(glm::dot(d, a.right) / depth, glm::dot(d, a.up) / depth);
        e.lo = glm::min(e.lo, t);
        e.hi = glm::max(e.hi, t);
    }
    return e;
}

}  // namespace

FramedView frameInside(std::span<const glm::vec3> points, glm::vec3 forward, float fieldOfViewDegrees, float aspect,
                       ScreenRect free, float fill) {
    FramedView view;
    if (points.empty()) return view;
    const float tanV = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const glm::vec2 half(tanV * aspect, tanV);
    const glm::vec2 lo = (free.min * 2.0f - 1.0f) * half, hi = (free.max * 2.0f - 1.0f) * half;
    const glm::vec2 target = (lo + hi) * 0.5f, room = (hi - lo) * std::clamp(fill, 0.05f, 1.0f);
    // The model is seen the way `forward` looks at it wherever on the screen it lies: the camera
    // turns away from it by the angle at which the free part lies off the screen's middle.
    const Axes authored = axesOf(forward);
    const glm::vec3 turned = glm::angleAxis(-std::atan(target.x), glm::vec3(0, 1, 0)) *
                             (glm::angleAxis(std::atan(target.y), authored.right) * authored.forward);
    const Axes a = axesOf(turned);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) centre += p;
    centre /= static_cast<float>(points.size());
    float radius = 0.1f;
    for (const glm::vec3& p : points) radius = std::max(radius, glm::length(p - centre));

    // For a distance, slide the camera across its view until the points' extent is centred on
    // the free rectangle; then find the nearest distance at which the extent fits.
    auto placed = [&](float distance) {
        glm::vec3 eye = centre - a.forward * distance;
        for (int i = 0; i < 8; ++i) {
            const Extent e = extentFrom(points, eye, a);
            const glm::vec2 shift = (e.lo + e.hi) * 0.5f - target;  // tangents at distance 1
            eye += (a.right * shift.x + a.up * shift.y) * distance;
        }
        return eye;
    };
    auto fitsAt = [&](float distance) {
        const Extent e = extentFrom(points, placed(distance), a);
        const glm::vec2 size = e.hi - e.lo;
        return !e.behind && size.x <= room.x && size.y <= room.y;
    };
    float nearD = radius * 0.5f, farD = radius * 200.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (nearD + farD);
        (fitsAt(mid) ? farD : nearD) = mid;
    }
    view.eye = placed(farD);
    // Just ahead of the camera: the model lies off the view's middle, and nothing may come
    // between a camera and its focus.
    view.focus = view.eye + a.forward * std::min(farD, kFocusAhead);
    return view;
}

glm::vec2 screenShare(glm::vec3 point, const FramedView& view, float fieldOfViewDegrees, float aspect) {
    const Axes a = axesOf(view.focus - view.eye);
    const glm::vec3 d = point - view.eye;
    const float depth = std::max(1e-4f, glm::dot(d, a.forward));
    const float tanV = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const glm::vec2 t(glm::dot(d, a.right) / depth / (tanV * aspect), glm::dot(d, a.up) / depth / tanV);
    return (t + 1.0f) * 0.5f;
}

}  // namespace tide
