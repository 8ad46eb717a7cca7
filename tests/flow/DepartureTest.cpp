// Leaving port as a player does: at each of the seven ports the starter ship docks, the player
// taps "Leave port" and holds the stick ahead, ahead-left or ahead-right. Each time the ship is
// well away from its berth within half a minute, and the rescue is never offered. Some ten
// minutes of game time: `ctest -L flow`.
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

struct Stick {
    const char* name;
    glm::vec2 deflection;  // x right, y ahead; the joystick keeps it within its reach
};
constexpr Stick kSticks[] = {{"ahead", {0, 1}}, {"ahead-left", {-1, 1}}, {"ahead-right", {1, 1}}};

class DepartureTest : public twtest::GameFixture {
protected:
    void step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
    /// Puts the ship into `port`'s berth (bow one way or the other along the quay, by `leg`),
    /// lets the port dock it, taps "Leave port" and holds `stick` for up to 30 s.
    void dockAndLeave(Port& port, const Stick& stick, int leg) {
        BoatController& boat = *GameManager::instance()->GetActiveShip()->cl_boatcontroller;
        const std::string what = destinationName(port.portId) + ", " + stick.name;
        const tw::Transform& berth = port.cl_dockingArea->transform();
        const float bow = leg % 2 ? 90.0f : -90.0f;
        boat.transform().setPositionAndRotation(berth.position(), berth.rotation() * tw::eulerToQuat({0, bow, 0}));
        boat.rigidBody->setVelocity(glm::vec3(0.0f));
        boat.rigidBody->setAngularVelocity(glm::vec3(0.0f));
        for (int i = 0; i < 50 * 6 && !port.dockedShip; ++i) engine->step(0.02);
        ASSERT_TRUE(port.dockedShip) << what;
        step(1.0);
        driver->tap("Overview Exit Button");
        step(0.1);
        ASSERT_FALSE(port.dockedShip) << what;
        driver->deflect("BoatJoystick", stick.deflection);
        float away = 0.0f;
        bool rescue = false;
        for (int i = 0; i < 50 * 30 && away < 150.0f; ++i) {
            engine->step(0.02);
            const glm::vec3 d = boat.transform().position() - berth.position();
            away = glm::length(glm::vec2(d.x, d.z));
            rescue = rescue || boat.rescueOffered();
        }
        driver->release("BoatJoystick");
        const BoatEngine& engineOf = *boat.engine;
        EXPECT_GE(away, 150.0f) << what << ": " << glm::length(boat.rigidBody->velocity()) << " m/s, thrust "
                                << engineOf.fullThrottleThrust() << " N, sea drag " << engineOf.seaResistance().drag()
                                << "/s, body drag " << boat.rigidBody->drag() << "/s";
        EXPECT_FALSE(rescue) << what;
        step(0.1);
    }
};

TEST_F(DepartureTest, FromEveryBerthFullAheadWithAnyRudderGetsAway) {
    addPlayerInput();
    startGame();
    int leg = 0;
    for (auto& port : GameManager::instance()->cl_allports)
        for (const Stick& s : kSticks) dockAndLeave(*port, s, leg++);
}

// The first departure of a fresh game, at each port: nothing before it has moved the ship.
class FirstDepartureTest : public DepartureTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstDepartureTest, FromAFreshStartFullAheadWithAnyRudderGetsAway) {
    addPlayerInput();
    startGame();
    auto& ports = GameManager::instance()->cl_allports;
    ASSERT_LT(static_cast<size_t>(GetParam()), ports.size());
    int leg = 0;
    for (const Stick& s : kSticks) dockAndLeave(*ports[GetParam()], s, leg++);
}

INSTANTIATE_TEST_SUITE_P(EveryPort, FirstDepartureTest, ::testing::Range(0, 7));

}  // namespace
