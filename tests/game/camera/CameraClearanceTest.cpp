#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraObstruction.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/core/SceneryLayer.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

constexpr auto kNoTriggers = tw::QueryTriggerInteraction::Ignore;

bool insideScenery(glm::vec3 p, float radius) {
    return tw::Physics::checkBox(p, glm::vec3(radius), glm::quat(1, 0, 0, 0), kSceneryMask, kNoTriggers);
}

/// Whether scenery stands on the line between the two points.
bool lineBlocked(glm::vec3 from, glm::vec3 to) {
    tw::RaycastHit hit;
    glm::vec3 line = to - from;
    float length = glm::length(line);
    return length > 1e-3f && tw::Physics::raycast(from, line / length, hit, length, kSceneryMask, kNoTriggers);
}

class CameraClearanceTest : public twtest::GameFixture {};

// A wall of scenery between the focus and where the camera wants to be: the camera is drawn in
// in front of it within a few frames, is never inside it, and goes back out once it is gone.
TEST_F(CameraClearanceTest, AWallOnTheLineOfSightDrawsTheCameraInFrontOfIt) {
    tw::GameObject& wall = engine->createObject("wall");
    wall.setLayer(kSceneryLayer);
    wall.transform().setPosition({0, 0, -10});
    wall.addComponent<tw::BoxCollider>(glm::vec3(20, 20, 2));
    CameraObstruction obstruction;
    const glm::vec3 focus(0, 0, 0);
    const float dt = 1.0f / 60.0f;
    for (glm::vec3 wanted : {glm::vec3(0, 2, -20), glm::vec3(0, 0, -10)}) {  // behind it, inside it
        obstruction.reset();
        glm::vec3 p(0.0f);
        for (int frame = 0; frame < 30; ++frame) {
            p = obstruction.resolve(focus, wanted, dt);
            EXPECT_FALSE(insideScenery(p, 0.3f)) << "frame " << frame;
        }
        EXPECT_NEAR(p.z, -9.0f + obstruction.radius, 0.1f);  // its clearance off the wall's near face
        EXPECT_FALSE(lineBlocked(focus, p));
    }
    wall.setActive(false);
    EXPECT_EQ(obstruction.resolve(focus, glm::vec3(0, 2, -20), dt), glm::vec3(0, 2, -20));
}

// The starter ship backed hard against its first port's quay, under each of its views in turn:
// the follow camera never stands inside the port, keeps a clear line to the ship and, once it
// has glided into place, holds still.
TEST_F(CameraClearanceTest, TheFollowCameraKeepsAClearLineToAShipAgainstAQuay) {
    startGame();
    if (auto* surface = engine->find("Ocean")) surface->setActive(false);  // only looks
    GameManager& gm = *GameManager::instance();
    BoatController& c = *gm.GetActiveShip()->cl_boatcontroller;
    c.forwardThrottle = -1.0f;
    engine->run(18.0, 0.02);
    ASSERT_LT(glm::length(c.rigidBody->velocity()), 2.0f);  // against the quay
    GameCamera& camera = *GameCamera::instance();
    const float dt = 1.0f / 30.0f;
    for (int view = 0; view < 3; ++view) {
        gm.f_SwitchCameraView();
        glm::vec3 last = camera.transform().position();
        for (int frame = 0; frame < 90; ++frame) {  // 3 s
            engine->step(dt);
            glm::vec3 eye = camera.transform().position();
            glm::vec3 focus = camera.smoothFollow->FocusPoint()->transform().position();
            EXPECT_FALSE(insideScenery(eye, 0.3f)) << "view " << view << ", frame " << frame;
            EXPECT_FALSE(lineBlocked(focus, eye)) << "view " << view << ", frame " << frame;
            if (frame > 60) {
                EXPECT_LT(glm::distance(eye, last), 0.5f) << "view " << view << ", frame " << frame;
            }
            last = eye;
        }
    }
}

// With the ship at each port's spawn point, no camera stand point within reach of a port puts
// the camera inside its scenery or behind it.
TEST_F(CameraClearanceTest, NoStandPointNearAPortIsInsideOrBehindScenery) {
    startGame();
    GameManager& gm = *GameManager::instance();
    BoatController& c = *gm.GetActiveShip()->cl_boatcontroller;
    int checked = 0;
    for (auto& port : gm.cl_allports) {
        c.TeleportTo(port->portBoatSpawnLocation->transform());
        engine->step(0.02);
        for (CameraStandPoint* point : engine->findObjectsOfType<CameraStandPoint>()) {
            glm::vec3 eye = point->targetCameraPosition->transform().position();
            if (glm::distance(eye, port->transform().position()) > 400.0f) continue;
            glm::vec3 focus = point->focusPoint->transform().position();
            EXPECT_FALSE(insideScenery(eye, 0.3f)) << point->gameObject().name() << " at " << port->gameObject().name();
            EXPECT_FALSE(lineBlocked(focus, eye)) << point->gameObject().name() << " at " << port->gameObject().name();
            ++checked;
        }
    }
    EXPECT_GE(checked, 7 * 3);
}

}  // namespace
