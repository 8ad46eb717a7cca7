#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/core/SceneryLayer.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class SolidSceneryTest : public twtest::GameFixture {
protected:
    BoatController& ship() { return *GameManager::instance()->GetActiveShip()->cl_boatcontroller; }
    /// Whether the hull, shrunk by `margin` m on every side, overlaps any scenery.
    bool hullInsideScenery(float margin) {
        BoatController& c = ship();
        auto& hull = *c.getComponent<tw::BoxCollider>();
        glm::vec3 half = glm::max(hull.size() * 0.5f - margin, glm::vec3(0.05f));
        return tw::Physics::checkBox(c.transform().transformPoint(hull.center()), half, c.transform().rotation(),
                                     kSceneryMask);
    }
};

// The starter ship driven at full throttle into the scenery, head on: it stops against it
// without passing in, and the stuck timer then offers the rescue.
TEST_F(SolidSceneryTest, QuaysLandAndRocksStopAShip) {
    startGame();
    if (auto* surface = engine->find("Ocean")) surface->setActive(false);  // only looks; hulls query the sea themselves
    GameManager& gm = *GameManager::instance();
    for (auto& port : gm.cl_allports)  // this is about the walls, not about docking in front of them
        if (port->cl_dockingArea) port->cl_dockingArea->gameObject().setActive(false);
    struct Case {
        const char* what;
        int port;             // the port whose frame places the ship, -1: the world
        glm::vec3 position;   // m, in that frame
        float yawDegrees;     // in that frame; 0 faces the port's +z, inland
        float throttle;
    } cases[] = {
        {"backing from the first port's spawn point", 0, {0, 0, -80}, 180, -1.0f},
        {"approaching a quay from the sea", 2, {30, 0, -130}, 0, 1.0f},
        {"running into the land's side", 4, {200, 0, 80}, -90, 1.0f},
        {"running onto a rock", -1, {242.4f, 0, 447.1f}, 0, 1.0f},
    };
    for (const Case& k : cases) {
        BoatController& c = ship();
        glm::vec3 position = k.position;
        glm::quat rotation = tw::eulerToQuat({0, k.yawDegrees, 0});
        if (k.port >= 0) {
            const tw::Transform& frame = gm.cl_allports[size_t(k.port)]->transform();
            position = frame.transformPoint(position);
            rotation = frame.rotation() * rotation;
        }
        c.transform().setPositionAndRotation(position, rotation);
        c.rigidBody->setVelocity(glm::vec3(0.0f));
        c.rigidBody->setAngularVelocity(glm::vec3(0.0f));
        c.forwardThrottle = k.throttle;
        bool passedIn = false;
        for (int i = 0; i < 50 * 30 && !passedIn && !c.rescueOffered(); ++i) {  // up to 30 s
            engine->step(0.02);
            passedIn = hullInsideScenery(1.0f);
        }
        EXPECT_FALSE(passedIn) << k.what;
        EXPECT_LT(glm::length(c.rigidBody->velocity()), 2.0f) << k.what;
        EXPECT_TRUE(c.rescueOffered()) << k.what;
        EXPECT_LT(glm::distance(c.transform().position(), position), 130.0f) << k.what;
        c.forwardThrottle = 0.0f;
        c.OnWatchedResetBoat();  // off the scenery for the next case
    }
}

// A ship driven at full throttle onto a buoy or a rock, head on or at an angle, is never held
// there: once the player steers it is away and sailing within a few seconds.
TEST_F(SolidSceneryTest, ABuoyOrARockNeverPinsAShip) {
    startGame();
    if (auto* surface = engine->find("Ocean")) surface->setActive(false);
    const glm::vec3 buoy{38.7f, 0, 859.1f}, rock{242.4f, 0, 547.1f};  // from world/Obstacles, open water behind
    struct Case {
        const char* what;
        glm::vec3 obstacle;
        float heading;  // degrees of yaw it is met at
        float aside;    // m the ship's line passes to the right of its centre
        float rudder;   // the stick across once it has struck
    } cases[] = {
        {"a buoy, head on, a touch of rudder", buoy, 153, 0, 0.15f},
        {"a buoy, off the bow, full rudder towards it", buoy, 153, 1.5f, 1.0f},
        {"a buoy, at an angle, half rudder", buoy, 180, -2, -0.5f},
        {"a rock, slightly off the bow, full rudder", rock, 0, 2, 1.0f},
        {"a rock, slightly off the bow, full rudder the other way", rock, 0, 2, -1.0f},
        {"a rock, at an angle, full rudder", rock, -25, -3, 1.0f},
    };
    for (const Case& k : cases) {
        BoatController& c = ship();
        const glm::quat rotation = tw::eulerToQuat({0, k.heading, 0});
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1), right = rotation * glm::vec3(1, 0, 0);
        c.transform().setPositionAndRotation(k.obstacle - forward * 70.0f - right * k.aside, rotation);
        c.rigidBody->setVelocity(forward * 10.0f);  // under way
        c.rigidBody->setAngularVelocity(glm::vec3(0.0f));
        c.forwardThrottle = 1.0f;
        c.sidewaysThrottle = 0.0f;
        engine->run(10.0, 0.02);  // long enough to reach it and press on it
        c.sidewaysThrottle = k.rudder;
        engine->run(15.0, 0.02);
        glm::vec3 away = c.transform().position() - k.obstacle;
        away.y = 0.0f;
        EXPECT_GT(glm::length(away), 60.0f) << k.what;
        EXPECT_GT(glm::length(c.rigidBody->velocity()), 4.0f) << k.what;
        c.forwardThrottle = 0.0f;
        c.sidewaysThrottle = 0.0f;
        c.OnWatchedResetBoat();
    }
}

}  // namespace
