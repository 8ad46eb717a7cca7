/*
 * Checks how rigid bodies, their colliders and their objects' transforms stay in step as the
 * physics advances in 0.02 s steps. Most tests build boxes through the fixture, change a body or
 * its transform, step, and compare the result with a value worked out by hand. Control runs both
 * ways: a dynamic body moves its transform, while a written transform moves the body at the next
 * step. Impulses and velocity changes are read back at once, but continuous forces show only after
 * a step, so where a step stands between a call and a check matters.
 */
#include "PhysicsTestScene.h"

namespace tw::test {
namespace {

class Bodies : public PhysicsScene {};

// Writing the transform of a moving body must relocate it without being read as motion. The step
// takes the new pose and then integrates the kept velocity: 100 + 1 m/s × 0.02 s = 100.02.
TEST_F(Bodies, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& o = box("crate", glm::vec3(0.0f));
    Rigidbody& rb = body(o);
    rb.setVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    steps(1);
    EXPECT_NEAR(o.transform().position().x, 0.02f, 1e-5f);

    o.transform().setPosition(glm::vec3(100.0f, 5.0f, 0.0f));
    o.transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    steps(1);
    EXPECT_NEAR(o.transform().position().x, 100.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(o.transform().rotation())), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f);
    // Queries see it there too.
    RaycastHit hit;
    // The ray starts 15 m above the new place and points straight down, so it hits only if the
    // collider moved along with the body.
    EXPECT_TRUE(physics.raycast(glm::vec3(100.0f, 20.0f, 0.0f), glm::vec3(0, -1, 0), hit));
}

TEST_F(Bodies, AForceOffCentreTurnsTheBodyAndPointVelocitiesShowIt) {
    GameObject& o = box("plank", glm::vec3(0.0f), glm::vec3(4.0f, 0.2f, 1.0f));
    Rigidbody& rb = body(o, 2.0f);
    rb.setAngularDrag(0.0f);
    // 1 N·s along −z at the plank's +x end: it moves along −z and spins about +y.
    rb.addForceAtPosition(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(2.0f, 0.0f, 0.0f), ForceMode::Impulse);
    // Linear: J/m. Angular: (r × J) / I with I_yy = m (4² + 1²) / 12.
    const float iyy = 2.0f * (16.0f + 1.0f) / 12.0f;
    // No step has run yet, so these checks also show that an impulse acts at once: 1 N·s on 2 kg
    // gives 0.5 m/s.
    EXPECT_NEAR(rb.velocity().z, -0.5f, 1e-5f);
    // r × J = (2, 0, 0) × (0, 0, −1) = (0, 2, 0), and I_yy = 34 / 12 ≈ 2.833, which gives about
    // 0.706 rad/s about +y.
    EXPECT_NEAR(rb.angularVelocity().y, 2.0f / iyy, 1e-4f);
    EXPECT_NEAR(rb.inertiaTensor().y, iyy, 1e-4f);
    glm::vec3 end = rb.getPointVelocity(glm::vec3(2.0f, 0.0f, 0.0f));
    glm::vec3 otherEnd = rb.getPointVelocity(glm::vec3(-2.0f, 0.0f, 0.0f));
    // A point moves with v + ω × r. The spin adds 2 × 0.706 ≈ 1.41 m/s along −z at the struck end
    // and takes it away at the other, so the ends move at about −1.91 and +0.91 m/s.
    EXPECT_NEAR(end.z, -0.5f - 2.0f * 2.0f / iyy, 1e-4f);
    EXPECT_NEAR(otherEnd.z, -0.5f + 2.0f * 2.0f / iyy, 1e-4f);

    steps(10);
    // With no angular drag the yaw grows evenly: 0.706 rad/s × 0.2 s ≈ 0.141 rad, about 8.1°.
    float yaw = glm::degrees(glm::eulerAngles(o.transform().rotation()).y);
    EXPECT_NEAR(yaw, glm::degrees(2.0f / iyy * 0.2f), 0.05f);  // turned for 0.2 s
}

TEST_F(Bodies, ContinuousForceAtAPointIsSpreadOverTheStep) {
    GameObject& o = box("b", glm::vec3(0.0f));
    Rigidbody& rb = body(o, 4.0f);
    rb.setAngularDrag(0.0f);
    rb.addForceAtPosition(glm::vec3(0.0f, 8.0f, 0.0f), glm::vec3(0.5f, 0.0f, 0.0f));
    steps(1);
    // The default mode is a force over time, not an impulse: 8 N on 4 kg for 0.02 s gives 0.04
    // m/s.
    EXPECT_NEAR(rb.velocity().y, 8.0f / 4.0f * 0.02f, 1e-6f);
    const float izz = 4.0f * 2.0f / 12.0f;  // unit cube
    // The torque is 0.5 m × 8 N = 4 N·m and I_zz ≈ 0.667, so the body gains 6 rad/s² × 0.02 s =
    // 0.12 rad/s.
    EXPECT_NEAR(rb.angularVelocity().z, 0.5f * 8.0f / izz * 0.02f, 1e-5f);
}

TEST_F(Bodies, ExplosionPushesAwayFromTheLoweredCentreAndFallsOffWithDistance) {
    struct Case {
        glm::vec3 crate;
        float upwards;
        float expectedSpeed;  // force × (1 − distance to the nearest surface / radius) / mass × dt
        glm::vec3 direction;
    };
    const float force = 1000.0f, radius = 5.0f, mass = 10.0f, dt = 0.02f;
    // The crate's near face is 2.5 m from the blast, so half the force is left: 500 N / 10 kg ×
    // 0.02 s = 1 m/s. In the second case the upwards value lowers the centre by 3 m for the
    // direction only, giving (3, 3, 0), while the falloff still uses the real centre and so the
    // speed stays the same.
    const Case cases[] = {
        {{3.0f, 0.0f, 0.0f}, 0.0f, force * (1 - 2.5f / radius) / mass * dt, {1, 0, 0}},
        {{3.0f, 0.0f, 0.0f}, 3.0f, force * (1 - 2.5f / radius) / mass * dt, glm::normalize(glm::vec3(3, 3, 0))},
        {{0.0f, 0.0f, -6.0f}, 0.0f, 0.0f, {0, 0, -1}},  // 5.5 m away: outside the radius
    };
    for (const Case& c : cases) {
        GameObject& o = box("crate", c.crate);
        Rigidbody& rb = body(o, mass);
        rb.addExplosionForce(force, glm::vec3(0.0f), radius, c.upwards);
        steps(1);
        EXPECT_NEAR(glm::length(rb.velocity()), c.expectedSpeed, 1e-4f);
        // A crate out of range stays at rest, and normalising its zero velocity would divide by
        // zero.
        if (c.expectedSpeed > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(rb.velocity()), c.direction), 1.0f, 1e-5f);
        }
        // The first two cases put a crate in the same place, so the old one has to be gone before
        // the next is built.
        engine.destroy(o);
        engine.step(0.0);  // destruction happens at the end of a frame
    }
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndMovesPushOthers) {
    GameObject& pusher = box("pusher", glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 2.0f));
    Rigidbody& k = body(pusher);
    k.setKinematic(true);
    GameObject& crate = box("crate", glm::vec3(1.2f, 0.0f, 0.0f));
    Rigidbody& rb = body(crate);
    k.addForce(glm::vec3(1000.0f, 0.0f, 0.0f));  // ignored
    steps(1);
    EXPECT_EQ(pusher.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));

    for (int i = 1; i <= 25; ++i) {
        // Each target lies 0.04 m beyond the last, which over a 0.02 s step is 2 m/s. The 0.2 m
        // gap to the crate closes after about five steps, and from then on the pusher drives it.
        k.movePosition(glm::vec3(0.04f * i, 0.0f, 0.0f));  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 1.9f);  // pushed ahead, never overlapping
    // The crate must have picked up speed from the pusher, not merely been shifted out of its way.
    EXPECT_GT(rb.velocity().x, 1.0f);

    pusher.transform().setPosition(glm::vec3(-20.0f, 0.0f, 0.0f));  // following the transform
    steps(1);
    EXPECT_NEAR(k.position().x, -20.0f, 1e-5f);
}

// The ship has no collider of its own; its shape comes from the two children. Counting both
// equally would put the centre at z = −3.5, so a centre of 0 shows the weighting by volume.
TEST_F(Bodies, CompoundCentreOfMassIsTheVolumeWeightedCentreUnlessSet) {
    GameObject& ship = engine.createObject("ship");
    Rigidbody& rb = body(ship, 9.0f);
    GameObject& big = engine.createObject("big", &ship.transform());
    big.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
    big.addComponent<BoxCollider>(glm::vec3(2.0f));  // volume 8
    GameObject& small = engine.createObject("small", &ship.transform());
    small.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, -8.0f));
    small.addComponent<BoxCollider>(glm::vec3(1.0f));  // volume 1
    ship.transform().setPosition(glm::vec3(0.0f, 0.0f, 100.0f));
    EXPECT_NEAR(rb.centerOfMass().z, 0.0f, 1e-5f);  // (8 × 1 + 1 × −8) / 9
    // No step has run since the ship was moved, so the world centre has to follow the current
    // transform and not a pose from an earlier step.
    EXPECT_NEAR(rb.worldCenterOfMass().z, 100.0f, 1e-5f);

    rb.setCenterOfMass(glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_NEAR(rb.worldCenterOfMass().y, -1.0f, 1e-5f);
    // A push at the new centre does not turn the body.
    rb.addForceAtPosition(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f, -1.0f, 100.0f), ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-6f);
    steps(5);
    // 5 N·s on 9 kg gives about 0.556 m/s, or 0.056 m over five steps. The child collider's object
    // must be carried the same distance.
    EXPECT_NEAR(ship.transform().position().z, 100.0f + 5.0f / 9.0f * 0.1f, 1e-4f);
    EXPECT_NEAR(small.transform().position().z, 100.0f - 8.0f + 5.0f / 9.0f * 0.1f, 1e-4f);
}

TEST_F(Bodies, DestroyedAndDisabledComponentsLeaveTheWorld) {
    GameObject& a = box("a", glm::vec3(0.0f));
    Rigidbody& rb = body(a);
    steps(1);
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    rb.setEnabled(false);  // its collider stays, now static
    steps(1);
    EXPECT_EQ(physics.bodyCount(), 0u);
    RaycastHit hit;
    // An assertion that stops the test, because the next check reads the hit that this ray fills
    // in.
    ASSERT_TRUE(physics.raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    engine.destroy(a);
    engine.step(0.0);
    EXPECT_EQ(physics.colliderCount(), 0u);
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), hit));
}

TEST_F(Bodies, ACarriedContainerIsKinematicWithoutCollisionsAndTakesAVelocityChangeOnRelease) {
    box("wall", glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(0.5f, 4.0f, 4.0f));
    GameObject& c = box("container", glm::vec3(0.0f));
    Rigidbody& rb = body(c, 2000.0f);
    steps(1);
    // Pick-up: continuous speculative detection, collisions off, kinematic.
    rb.setCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    rb.setDetectCollisions(false);
    rb.setKinematic(true);
    // The wall spans x = 1.75 to 2.25, and 40 moves of 0.1 m take the container through it to x =
    // 4.
    for (int i = 1; i <= 40; ++i) {  // the crane carries it through the wall
        c.transform().setPosition(glm::vec3(0.1f * i, 0.0f, 0.0f));
        steps(1);
    }
    EXPECT_NEAR(c.transform().position().x, 4.0f, 1e-5f);
    // Release: dynamic again with the ship's velocity, at once.
    rb.setKinematic(false);
    rb.setCollisionDetectionMode(CollisionDetectionMode::Discrete);
    rb.setDetectCollisions(true);
    // This has to come after the body is made dynamic again, since a kinematic body ignores
    // forces. A velocity change leaves mass out, so 2000 kg still gains the full 3 m/s, and ten
    // steps then cover 0.6 m.
    rb.addForce(glm::vec3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().z, 3.0f, 1e-5f);
    steps(10);
    EXPECT_NEAR(c.transform().position().z, 0.6f, 1e-4f);
}

// Adding the collider first lets it exist without a body for a moment. Both orders must end with
// one collider that travels with the body, and none left standing at the origin.
TEST_F(Bodies, AColliderShapedBeforeItsBodyIsBuiltLeavesNothingBehindWhenTheBodyMoves) {
    for (bool bodyFirst : {false, true}) {
        SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
        // Each pass gets an engine and physics world of its own, so nothing from the other order
        // can be hit. The world is declared after the engine it refers to and is therefore
        // destroyed before it.
        Engine scene{std::make_unique<ManualClock>()};
        PhysicsSystem world{scene};
        GameObject& o = scene.createObject("deck");
        Rigidbody* rb = bodyFirst ? &o.addComponent<Rigidbody>() : nullptr;
        o.addComponent<BoxCollider>(glm::vec3(10.0f, 1.0f, 10.0f)).setCenter({0.0f, -0.5f, 0.0f});
        if (!rb) rb = &o.addComponent<Rigidbody>();
        rb->setKinematic(true);
        world.physicsStep(Time::fixedDeltaTime);
        rb->movePosition({0.0f, 0.0f, 40.0f});
        world.physicsStep(Time::fixedDeltaTime);
        RaycastHit hit;
        // The deck's top is at y = 0 and it reaches 5 m each way in z. After the move it spans z =
        // 35 to 45, so a hit at z = 0 could only come from a leftover.
        EXPECT_FALSE(world.raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, hit, 10.0f)) << "where it was built";
        EXPECT_TRUE(world.raycast({0.0f, 5.0f, 40.0f}, {0, -1, 0}, hit, 10.0f)) << "where it is";
    }
}

TEST_F(Bodies, CarriedMassesAddMassCentreAndInertiaAndTheMaterialKeepsItsVelocity) {
    GameObject& o = box("hull", glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 2.0f));
    Rigidbody& rb = body(o, 6.0f);
    rb.setAngularDrag(0.0f);
    steps(1);
    // Taken after a step and before any load is added, as the baseline for the later inertia
    // checks. For this hull the y value is 6 × (4² + 2²) / 12 = 10.
    const glm::vec3 ownInertia = rb.inertiaTensor();
    rb.setVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    rb.setAngularVelocity(glm::vec3(0.0f, 0.5f, 0.0f));

    // 2 kg at x = 2 and a 4 kg box of its own inertia at x = -1: the centre stays at x = 0.
    rb.setCarriedMasses({{2.0f, glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(0.0f), glm::quat(1, 0, 0, 0)},
                         {4.0f, glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1, 0, 0, 0)}});
    EXPECT_FLOAT_EQ(rb.mass(), 12.0f);
    EXPECT_FLOAT_EQ(rb.ownMass(), 6.0f);
    steps(1);
    EXPECT_NEAR(rb.worldCenterOfMass().x - o.transform().position().x, 0.0f, 1e-4f);
    // About y: 2·2² + 4·1² + its own 2.
    EXPECT_NEAR(rb.inertiaTensor().y, ownInertia.y + 8.0f + 4.0f + 2.0f, 1e-3f);

    // One carried mass ahead of the centre: the centre moves, the material keeps its velocity.
    const glm::vec3 beforeTip = rb.getPointVelocity(o.transform().transformPoint(glm::vec3(2.0f, 0.0f, 1.0f)));
    // The new list replaces the old one instead of adding to it: 6 kg of hull at x = 0 and 6 kg at
    // x = 2 put the centre at x = 1.
    rb.setCarriedMasses({{6.0f, glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(0.0f), glm::quat(1, 0, 0, 0)}});
    // The hull has turned since it was given its spin, so the offset is rotated back into the
    // hull's frame before x is compared.
    const glm::vec3 centre = glm::inverse(o.transform().rotation()) * (rb.worldCenterOfMass() - o.transform().position());
    EXPECT_NEAR(centre.x, 1.0f, 1e-4f);
    // Moving the centre 1 m along a hull turning at 0.5 rad/s changes the centre's own velocity by
    // 0.5 m/s. The body's velocity must be adjusted by that much, or every point of the hull would
    // jump in speed when a load is set.
    const glm::vec3 afterTip = rb.getPointVelocity(o.transform().transformPoint(glm::vec3(2.0f, 0.0f, 1.0f)));
    EXPECT_NEAR(glm::distance(afterTip, beforeTip), 0.0f, 1e-4f);
    // A push moves the whole of it.
    rb.setAngularVelocity(glm::vec3(0.0f));
    rb.setVelocity(glm::vec3(0.0f));
    rb.addForce(glm::vec3(0.0f, 0.0f, 24.0f));
    steps(1);
    // The total of 12 kg counts here, giving 0.04 m/s; the hull's own 6 kg would give 0.08.
    EXPECT_NEAR(rb.velocity().z, 24.0f / 12.0f * 0.02f, 1e-5f);

    // Dropping the loads leaves the body's own.
    rb.setCarriedMasses({});
    rb.setAngularVelocity(glm::vec3(0.0f));
    rb.setVelocity(glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(rb.mass(), 6.0f);
    steps(1);
    EXPECT_NEAR(rb.inertiaTensor().y, ownInertia.y, 1e-4f);
}

TEST_F(Bodies, AShipFarFromTheOriginIsRebuiltOnlyWhenItsShapeReallyChanges) {
    // A hull with a hold on a turned, scaled child object and a trigger over its deck, rolling
    // and sailing: rounding of world positions far out must not read as the hold moving in the
    // hull, while a real move of the hold or of the trigger is seen.
    struct Case {
        glm::vec3 start;
        glm::vec3 holdShift;     // moved in the hull halfway through
        glm::vec3 triggerShift;  // likewise
        size_t rebuilds;
    };
    // Near 10000 a float moves in steps of about 0.001, so poses worked out from world positions
    // waver by about that much. The 0.01 shift of the hold is well above it and must cause one
    // rebuild. The trigger's 3 m shift must cause none, as it adds nothing solid to the hull.
    const Case cases[] = {
        {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), 0},
        {glm::vec3(10000.0f, 0.0f, 10000.0f), glm::vec3(0.0f), glm::vec3(0.0f), 0},
        {glm::vec3(-7000.0f, 2.0f, 10000.0f), glm::vec3(0.0f), glm::vec3(0.0f), 0},
        {glm::vec3(10000.0f, 0.0f, 10000.0f), glm::vec3(0.0f, 0.0f, 0.01f), glm::vec3(0.0f), 1},
        {glm::vec3(10000.0f, 0.0f, 10000.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 3.0f), 0},
    };
    for (const Case& c : cases) {
        GameObject& ship = box("hull", c.start, glm::vec3(4.0f, 2.0f, 12.0f));
        Rigidbody& rb = body(ship, 1000.0f);
        rb.setUseGravity(false);
        GameObject& hold = engine.createObject("hold", &ship.transform());
        hold.transform().setLocalPosition(glm::vec3(0.3f, 1.7f, -2.1f));
        hold.transform().setLocalRotation(eulerToQuat(glm::vec3(0.0f, 12.0f, 0.0f)));
        hold.transform().setLocalScale(glm::vec3(2.5f));
        hold.addComponent<BoxCollider>(glm::vec3(1.2f, 0.4f, 2.4f));
        GameObject& area = engine.createObject("area", &ship.transform());
        area.transform().setLocalPosition(glm::vec3(0.0f, 4.0f, 0.0f));
        area.addComponent<BoxCollider>(glm::vec3(4.0f, 2.0f, 1.0f)).setTrigger(true);
        rb.setVelocity(glm::vec3(6.0f, 0.0f, 4.0f));
        rb.setAngularVelocity(glm::vec3(0.3f, 0.2f, 0.1f));
        steps(1);
        // The count runs on across cases and includes the first build, so only the difference from
        // here is compared.
        const size_t built = physics.bodyBuildCount();
        steps(60);
        // Cases without a shift write the same position back, which must not count as a change of
        // shape.
        hold.transform().setLocalPosition(hold.transform().localPosition() + c.holdShift);
        area.transform().setLocalPosition(area.transform().localPosition() + c.triggerShift);
        steps(60);
        EXPECT_EQ(physics.bodyBuildCount() - built, c.rebuilds) << "from " << c.start.x << ", " << c.start.z;
        // The trigger is found where it now stands on the hull.
        const glm::vec3 over = area.transform().position() + glm::vec3(0.0f, 10.0f, 0.0f);
        RaycastHit hit;
        EXPECT_TRUE(physics.raycast(over, glm::vec3(0, -1, 0), hit, 20.0f, ~0u, QueryTriggerInteraction::Collide));
        // A missed ray does not stop the test, so the collider is checked before it is used. The
        // trigger stands above the deck, so a ray from overhead should meet it before the hull.
        EXPECT_TRUE(hit.collider && &hit.collider->gameObject() == &area) << "from " << c.start.x << ", " << c.start.z;
        engine.destroy(ship);
        engine.step(0.0);
    }
}

}  // namespace
}  // namespace tw::test
