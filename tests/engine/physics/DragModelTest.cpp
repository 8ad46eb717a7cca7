#include <cmath>

#include "PhysicsTestScene.h"

namespace tw::test {
namespace {

// Thrust F on mass m with drag d: each 0.02 s step adds F/m·dt, then scales by (1 − d·dt), so
// the speed settles where both balance: v* = (F/m·dt)(1 − d·dt) / (d·dt). The boat's engine is
// sized with the same formula, so the ship reaches its top speed exactly.
struct DragCase {
    float mass, force, drag;
};

class DragModel : public PhysicsScene, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragModel, ConstantForceSettlesAtThePredictedSpeed) {
    const DragCase c = GetParam();
    const float dt = static_cast<float>(Time::fixedDeltaTime);
    GameObject& ship = box("ship", glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 6.0f));
    Rigidbody& rb = body(ship, c.mass);
    rb.setDrag(c.drag);

    for (int i = 0; i < 3000; ++i) {
        rb.addForce(glm::vec3(0.0f, 0.0f, c.force));
        steps(1);
    }
    const float expected = (c.force / c.mass * dt) * (1 - c.drag * dt) / (c.drag * dt);
    EXPECT_NEAR(rb.velocity().z, expected, expected * 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-4f);
    // The object travelled with the body.
    EXPECT_GT(ship.transform().position().z, expected * 3000 * dt * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragModel,
                         ::testing::Values(DragCase{1000, 1257.54f, 0.3f},  // a ship: settles at 15 km/h
                                           DragCase{1, 10, 3.3f},           // eleven times the drag under water
                                           DragCase{50, 200, 1.0f}));

TEST_F(DragModel, TheFirstStepGainsTheAccelerationThenLosesTheDrag) {
    GameObject& o = box("b", glm::vec3(0.0f));
    Rigidbody& rb = body(o, 2.0f);
    rb.setDrag(5.0f);
    rb.setAngularDrag(10.0f);
    rb.addForce(glm::vec3(4.0f, 0.0f, 0.0f));             // 2 m/s² for one step
    rb.addTorque(glm::vec3(0.0f, 1.0f, 0.0f), ForceMode::Acceleration);  // 1 rad/s² for one step
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 2.0f * 0.02f * (1 - 5.0f * 0.02f), 1e-6f);
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f * 0.02f * (1 - 10.0f * 0.02f), 1e-6f);
}

TEST_F(DragModel, DragBeyondOneStepStopsTheBodyInsteadOfReversingIt) {
    GameObject& o = box("b", glm::vec3(0.0f));
    Rigidbody& rb = body(o);
    rb.setVelocity(glm::vec3(3.0f, 0.0f, 0.0f));
    rb.setDrag(80.0f);  // 80 × 0.02 > 1
    steps(1);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
}

TEST_F(DragModel, GravityIsPartOfTheStepsAcceleration) {
    physics.setGravity(glm::vec3(0.0f, -10.0f, 0.0f));
    GameObject& o = box("b", glm::vec3(0.0f));
    Rigidbody& rb = body(o);
    rb.setDrag(1.0f);
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -10.0f * 0.02f * 0.98f, 1e-6f);
    rb.setUseGravity(false);
    rb.setDrag(0.0f);
    glm::vec3 before = rb.velocity();
    steps(5);
    EXPECT_NEAR(rb.velocity().y, before.y, 1e-6f);
}

}  // namespace
}  // namespace tw::test
