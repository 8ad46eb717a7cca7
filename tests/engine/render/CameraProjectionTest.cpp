// Camera maths in the engine's left-handed axes: x right, y up, z forward, screen y down.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/CameraProjection.h"

namespace {

using tw::Bounds;
using tw::CameraProjection;
using tw::FrustumPlane;

// 90° vertical view, 2:1 picture: at depth d the view spans ±2d across and ±d up and down.
CameraProjection wideCamera() {
    CameraProjection c;
    c.fieldOfView = 90.0f;
    c.nearClip = 1.0f;
    c.farClip = 100.0f;
    // The size sets both the aspect, 200 / 100 = 2, and the pixel scale of the screen points.
    c.pixelSize = {200.0f, 100.0f};
    return c;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    // Components are compared one by one, so a failure shows which axis is off.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraProjection, WorldToScreenPutsKnownPointsAtKnownPixels) {
    const CameraProjection camera = wideCamera();
    // Screen x and y are pixels and z is the depth along the view. For (10, 5, 20) the view spans
    // ±40 by ±20, so x = 100 + 100 × 10 / 40 = 125 and y = 50 − 50 × 5 / 20 = 37.5.
    struct Case { glm::vec3 world; glm::vec3 screen; };
    const Case cases[] = {
        {{0, 0, 10}, {100, 50, 10}},    // straight ahead: the centre
        {{20, 0, 10}, {200, 50, 10}},   // right edge
        {{-20, 0, 10}, {0, 50, 10}},    // left edge
        {{0, 10, 10}, {100, 0, 10}},    // up is the top row (y down)
        {{0, -5, 10}, {100, 75, 10}},   // halfway down
        {{10, 5, 20}, {125, 37.5, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        expectNear(camera.worldToScreenPoint(c.world), c.screen, 1e-3f);
    }
}

TEST(CameraProjection, ScreenToWorldAndRayInvertWorldToScreenForAMovedCamera) {
    CameraProjection camera = wideCamera();
    camera.position = {5, 12, -30};
    // The right-hand factor acts first: the camera pitches about its own x axis, then yaws about
    // the world's y axis. Swapping them would tilt the horizon.
    camera.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    const glm::vec3 points[] = {{0, 0, 0}, {10, -3, 5}, {-8, 2, 40}, {30, 0, 10}};
    for (const glm::vec3& p : points) {
        const glm::vec3 screen = camera.worldToScreenPoint(p);
        // The round trip is meant for points in front of the camera; a test point behind it stops
        // the test here.
        ASSERT_GT(screen.z, 0.0f);
        // The depth in screen.z is what makes the way back unique. The ray below gets the pixel
        // alone, so it stands for points at different depths.
        expectNear(camera.screenToWorldPoint(screen), p, 1e-3f);
        const tw::Ray ray = camera.screenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray passes through the point, at the distance from its origin.
        expectNear(ray.pointAt(glm::distance(ray.origin, p)), p, 1e-2f);
    }
}

TEST(CameraProjection, ARotatedCameraLooksAlongItsForwardAxis) {
    CameraProjection camera = wideCamera();
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // yaw right: looks along +x
    expectNear(camera.worldToScreenPoint({10, 0, 0}), {100, 50, 10}, 1e-3f);
    // Its right hand now points along -z, so +z lies left of the centre.
    EXPECT_LT(camera.worldToScreenPoint({10, 0, 5}).x, 100.0f);
    // The sign of z tells front from behind, so x and y mean something on the picture only when z
    // is positive.
    EXPECT_LT(camera.worldToScreenPoint({-10, 0, 0}).z, 0.0f);  // behind
}

TEST(CameraProjection, PlanesFaceInwardsAtTheClipDistances) {
    const tw::Frustum f = wideCamera().frustum();
    // A point well inside the view must be on the positive side of each plane, which fixes the
    // sign that the box test relies on.
    const glm::vec3 inside(0, 0, 50);
    for (const tw::Plane& p : f.planes) EXPECT_GT(p.signedDistance(inside), 0.0f);
    EXPECT_NEAR(f.plane(FrustumPlane::Near).signedDistance({0, 0, 1}), 0.0f, 1e-3f);
    EXPECT_NEAR(f.plane(FrustumPlane::Far).signedDistance({0, 0, 100}), 0.0f, 1e-2f);
    // At depth 10 the view ends at x = ±20 and y = ±10, so these points lie exactly on the side
    // planes.
    EXPECT_NEAR(f.plane(FrustumPlane::Left).signedDistance({-20, 0, 10}), 0.0f, 1e-3f);
    EXPECT_NEAR(f.plane(FrustumPlane::Right).signedDistance({20, 0, 10}), 0.0f, 1e-3f);
    EXPECT_NEAR(f.plane(FrustumPlane::Top).signedDistance({0, 10, 10}), 0.0f, 1e-3f);
    EXPECT_NEAR(f.plane(FrustumPlane::Bottom).signedDistance({0, -10, 10}), 0.0f, 1e-3f);
    // Inward normals: the left plane faces right, the right plane faces left and the near plane
    // faces forward.
    EXPECT_GT(f.plane(FrustumPlane::Left).normal.x, 0.0f);
    EXPECT_LT(f.plane(FrustumPlane::Right).normal.x, 0.0f);
    EXPECT_GT(f.plane(FrustumPlane::Near).normal.z, 0.0f);
}

TEST(CameraProjection, BoxInPlanesTable) {
    const tw::Frustum f = wideCamera().frustum();
    struct Case { const char* what; Bounds box; bool visible; };
    // Some rows are close calls. The box at x = −25 reaches −24, while the view at its far face,
    // depth 11, ends at −22. The last box has its eight corners outside the view and still counts
    // as visible, so testing corners for being inside would not do.
    const Case cases[] = {
        {"ahead", Bounds::fromCenterSize({0, 0, 10}, {1, 1, 1}), true},
        {"behind the camera", Bounds::fromCenterSize({0, 0, -10}, {1, 1, 1}), false},
        {"between camera and near plane", Bounds::fromCenterSize({0, 0, 0.4f}, {0.5f, 0.5f, 0.5f}), false},
        {"beyond the far plane", Bounds::fromCenterSize({0, 0, 120}, {10, 10, 10}), false},
        {"straddling the far plane", Bounds::fromCenterSize({0, 0, 100}, {10, 10, 10}), true},
        {"straddling the left edge", Bounds::fromCenterSize({-20, 0, 10}, {2, 2, 2}), true},
        {"just outside the left edge", Bounds::fromCenterSize({-25, 0, 10}, {2, 2, 2}), false},
        {"above the top", Bounds::fromCenterSize({0, 16, 10}, {4, 4, 4}), false},
        {"around the camera", Bounds::fromCenterSize({0, 0, 0}, {50, 50, 50}), true},
        {"larger than the view, ahead", Bounds::fromCenterSize({0, 0, 50}, {500, 500, 10}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersects(c.box), c.visible) << c.what;
}

TEST(CameraProjection, TransformedBoundsHoldTheRotatedBox) {
    const Bounds unit = Bounds::fromCenterSize({0, 0, 0}, {2, 2, 2});
    // The box is turned about its own centre first and then moved; the other order would swing it
    // around the origin.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)) *
                        glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // The result is again aligned to the axes, so it grows to hold the turned corners: x runs from
    // 10 − 1.414 to 10 + 1.414, while y keeps ±1 because the turn is about y.
    const Bounds b = unit.transformed(m);
    const float half = std::sqrt(2.0f);  // a 2-unit square turned 45° spans ±√2
    expectNear(b.min, {10 - half, -1, -half}, 1e-4f);
    expectNear(b.max, {10 + half, 1, half}, 1e-4f);
}

}  // namespace
