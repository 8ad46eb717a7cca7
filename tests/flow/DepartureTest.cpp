// Leaving port as a player does: at each of the seven ports the starter ship docks, the player
// taps "Leave port" and holds the stick ahead, ahead-left or ahead-right. Each time the ship is
// well away from its berth within half a minute, and the rescue is never offered. Some ten
// minutes of game time: `ctest -L flow`.
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class DepartureTest : public twtest::GameFixture {
protected:
    void step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
};

TEST_F(DepartureTest, FromEveryBerthFullAheadWithAnyRudderGetsAway) {
    addPlayerInput();
    startGame();
    GameManager& manager = *GameManager::instance();
    BoatController& boat = *manager.GetActiveShip()->cl_boatcontroller;
    const struct {
        const char* stick;
        glm::vec2 deflection;  // x right, y ahead; the joystick keeps it within its reach
    } sticks[] = {{"ahead", {0, 1}}, {"ahead-left", {-1, 1}}, {"ahead-right", {1, 1}}};
    int leg = 0;
    for (auto& port : manager.cl_allports) {
        for (const auto& s : sticks) {
            const std::string what = destinationName(port->portId) + ", " + s.stick;
            // Into the berth, bow one way or the other along the quay: the port docks it.
            const tw::Transform& berth = port->cl_dockingArea->transform();
            const float bow = leg++ % 2 ? 90.0f : -90.0f;
            boat.transform().setPositionAndRotation(berth.position(), berth.rotation() * tw::eulerToQuat({0, bow, 0}));
            boat.rigidBody->setVelocity(glm::vec3(0.0f));
            boat.rigidBody->setAngularVelocity(glm::vec3(0.0f));
            for (int i = 0; i < 50 * 6 && !port->dockedShip; ++i) engine->step(0.02);
            ASSERT_TRUE(port->dockedShip) << what;
            step(1.0);
            driver->tap("Overview Exit Button");
            step(0.1);
            ASSERT_FALSE(port->dockedShip) << what;
            driver->deflect("BoatJoystick", s.deflection);
            float away = 0.0f;
            bool rescue = false;
            for (int i = 0; i < 50 * 30 && away < 150.0f; ++i) {
                engine->step(0.02);
                const glm::vec3 d = boat.transform().position() - berth.position();
                away = glm::length(glm::vec2(d.x, d.z));
                rescue = rescue || boat.rescueOffered();
            }
            driver->release("BoatJoystick");
            EXPECT_GE(away, 150.0f) << what;
            EXPECT_FALSE(rescue) << what;
            step(0.1);
        }
    }
}

}  // namespace
