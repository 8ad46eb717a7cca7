/*
 * Drives the game camera over a bare engine, with no ship or port. Focusing a stand point through
 * GameCamera hands its eye and focus to SmoothFollow on the same object, which moves the camera
 * when the engine steps. The tests therefore set a focus, step for a chosen time and compare the
 * result with the damping worked out by hand. The last test covers the separate component that
 * places a surface ahead of the camera on a coarse grid.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/camera/MainCameraAlign.h"
#include "game/camera/SmoothFollow.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraStandPoint& standPoint(glm::vec3 eye, glm::vec3 focus) {
        tw::GameObject& o = engine->createObject("stand point");
        auto& sp = o.addComponent<CameraStandPoint>();
        sp.targetCameraPosition = &engine->createObject("eye", &o.transform());
        sp.targetCameraPosition->transform().setPosition(eye);
        sp.focusPoint = &engine->createObject("focus", &o.transform());
        sp.focusPoint->transform().setPosition(focus);
        return sp;
    }
    // Members are initialised in the order they are declared, so the engine must stay above the
    // references, which are bound to objects it creates.
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    tw::GameObject& cameraObject = engine->createObject("camera");
    tw::Camera& camera = cameraObject.addComponent<tw::Camera>();
    SmoothFollow& follow = cameraObject.addComponent<SmoothFollow>();
    GameCamera& game = cameraObject.addComponent<GameCamera>();
};

TEST_F(CameraTest, FocusingTheSameStandPointKeepsOffsetsAndAnotherResetsThem) {
    CameraStandPoint& a = standPoint({0, 10, -20}, {0, 0, 0});
    CameraStandPoint& b = standPoint({5, 10, -20}, {0, 0, 0});
    game.f_FocusOnCameraStandPoint(&a);
    game.AddCameraRotationInput({0, 30, 0}, SmoothFollow::RotationInputType::Permanent);
    game.SetTargetCameraPositionLocalOffset({0, 2, 0});
    // Asking again for the point already in focus must not count as a change, so the 30 degrees
    // and the lift of 2 survive it. Going to b clears both at once, without a step.
    game.f_FocusOnCameraStandPoint(&a);
    EXPECT_EQ(follow.rotationOffset().y, 30.0f);
    EXPECT_EQ(game.GetTargetCameraPositionLocalOffset().y, 2.0f);
    game.f_FocusOnCameraStandPoint(&b);
    EXPECT_EQ(follow.rotationOffset().y, 0.0f);
    EXPECT_EQ(game.GetTargetCameraPositionLocalOffset().y, 0.0f);
}

TEST_F(CameraTest, TemporaryRotationClearsFiveSecondsAfterItsLastInput) {
    game.f_FocusOnCameraStandPoint(&standPoint({0, 10, -20}, {0, 0, 0}));
    follow.AddRotation({0, 10, 0}, SmoothFollow::RotationInputType::Temporary);
    engine->run(3.0, 0.05);
    follow.AddRotation({0, 10, 0}, SmoothFollow::RotationInputType::Temporary);
    // A timer counted from the first input would have run out at t = 5. The total of 20 shows that
    // the second input restarted the wait and was added to the first.
    engine->run(4.9, 0.05);  // t = 7.9
    EXPECT_EQ(follow.temporaryRotationOffset.y, 20.0f);
    engine->run(0.2, 0.05);  // t = 8.1
    EXPECT_EQ(follow.temporaryRotationOffset.y, 0.0f);
}

TEST_F(CameraTest, DelayedFocusWaitsAndIsCancelledByAnotherRequest) {
    CameraStandPoint& a = standPoint({0, 10, -20}, {0, 0, 0});
    CameraStandPoint& b = standPoint({9, 10, -20}, {0, 0, 0});
    game.f_FocusOnCameraStandPoint(&a, 0.0f);
    EXPECT_EQ(follow.TargetCameraPosition(), nullptr);  // a delay of 0 waits a frame
    engine->step(1.0 / 60.0);
    EXPECT_EQ(follow.TargetCameraPosition(), a.targetCameraPosition.get());
    // The request for a follows while b is still waiting. Running 2 s goes well past the moment b
    // was due, so a target that is still a shows that b was dropped and not just late.
    game.f_FocusOnCameraStandPoint(&b, 1.0f);
    game.f_FocusOnCameraStandPoint(&a);
    engine->run(2.0, 0.05);
    EXPECT_EQ(follow.TargetCameraPosition(), a.targetCameraPosition.get());
    EXPECT_FALSE(game.hasPendingFocus());
}

TEST_F(CameraTest, ALongFrameJumpsAndFollowFlagsOffNeverTurn) {
    // The focus lies off to the side of the camera's starting direction, so that any turning would
    // show in the rotation compared below.
    game.f_FocusOnCameraStandPoint(&standPoint({0, 10, -20}, {30, 0, 40}));
    glm::quat before = cameraObject.transform().rotation();
    engine->step(0.1);  // 0.1 s x damping 5 = half way
    EXPECT_NEAR(cameraObject.transform().position().z, -10.0f, 1e-3f);
    engine->step(0.25);  // fraction clamped to 1
    EXPECT_NEAR(glm::distance(cameraObject.transform().position(), glm::vec3(0, 10, -20)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(before, cameraObject.transform().rotation()), 1.0f, 1e-5f);

    // The camera now stands at the eye, so the direction it must take is from (0, 10, -20) to (30,
    // 0, 40), that is (30, -10, 60) before normalising.
    follow.followRotationX = follow.followRotationY = true;
    engine->step(0.1);  // rotation fraction 0.1 x 10 = 1: looks straight at the focus
    glm::vec3 toFocus = glm::normalize(glm::vec3(30, 0, 40) - cameraObject.transform().position());
    EXPECT_NEAR(glm::dot(cameraObject.transform().forward(), toFocus), 1.0f, 1e-4f);
}

TEST_F(CameraTest, PermanentYawSwingsTheCameraAroundTheFocus) {
    game.f_FocusOnCameraStandPoint(&standPoint({0, 10, -20}, {0, 0, 0}));
    game.AddCameraRotationInput({0, 90, 0}, SmoothFollow::RotationInputType::Permanent);
    // 0.25 s x damping 5 is over 1, so the camera arrives in a single step. The eye's offset (0,
    // 10, -20) turned by 90 degrees of yaw is (-20, 10, 0): same height, same distance.
    engine->step(0.25);
    EXPECT_NEAR(glm::distance(cameraObject.transform().position(), glm::vec3(-20, 10, 0)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, AlignSnapsTowardsZeroOnACoarseGrid) {
    auto& align = engine->createObject("surface").addComponent<WaterSystem::MainCameraAlign>();
    // The expected values are multiples of 6.25 with the fraction cut off: 13 / 6.25 = 2.08 gives
    // 2 x 6.25 = 12.5. Rounding down instead would send -7 to -12.5.
    struct Case {
        float cameraX, expectedX;
    } cases[] = {{7, 6.25f}, {-7, -6.25f}, {3, 0}, {-3, 0}, {13, 12.5f}};
    for (const auto& c : cases) {
        cameraObject.transform().setPosition({c.cameraX, 5, -10});  // 10 m ahead lands at z = 0
        cameraObject.transform().setRotation(glm::quat(1, 0, 0, 0));
        align.alignTo(camera);
        EXPECT_FLOAT_EQ(align.transform().position().x, c.expectedX);
        EXPECT_FLOAT_EQ(align.transform().position().y, -1.0f);
        EXPECT_FLOAT_EQ(align.transform().position().z, 0.0f);
    }
}

}  // namespace
