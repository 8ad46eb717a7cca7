// Floating bodies, surface-following objects and the position clamp: the force one sample
// gives, the drag the submersion adds, the ownership of the job arrays, and bodies that come to
// rest on the water.
#include <gtest/gtest.h>

#include <cmath>

#include "WaterTestSupport.h"
#include "engine/core/Log.h"
#include "engine/jobs/JobArray.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/water/BuoyancyKernel.h"
#include "game/water/BuoyantObject.h"
#include "game/water/BuoyantTransform.h"
#include "game/water/BuoyantTransformCollection.h"
#include "game/water/ClampRigidbodyPosition.h"
#include "game/water/WaterHeightQueries.h"
#include "support/TestEngine.h"

using namespace tide;
using tide::WaterSystem::BuoyantObject;
using twtest::sameBits;

namespace {

// The member order matters: the sea settings and the log sink come before the engine, so they are
// in place while it is built and outlive it, and the physics system, which refers to the engine,
// is destroyed first.
class BuoyancyTest : public ::testing::Test {
protected:
    /// A floating box made at the origin (as floating bodies must be), set up before it wakes.
    BuoyantObject& floatingBox(glm::vec3 size, float mass, float resolution = 0.5f, float drag = 0.0f) {
        tw::GameObject& o = engine->createObject("Box");
        // Held inactive so that waking, which cuts the shape into samples, happens only at the
        // setActive(true) below, once the size, mass, drag and resolution are all in place.
        o.setActive(false);
        o.addComponent<tw::BoxCollider>(size);
        tw::Rigidbody& rb = o.addComponent<tw::Rigidbody>();
        rb.setMass(mass);
        rb.setDrag(drag);
        auto& b = o.addComponent<BuoyantObject>();
        b.voxelResolution = resolution;
        o.setActive(true);
        return b;
    }
    void frames(int n) {
        // A frame is 0.02 s, so 600 frames are 12 s of game time.
        for (int i = 0; i < n; ++i) engine->step(0.02);
    }

    // The values are noise scale, speed and wave height, in that order.
    // Ocean::GetWaterHeightAtPosition takes the speed before the noise scale, so take care when
    // copying them across.
    twtest::OceanSettingsScope settings{0.05f, 0.3f, 0.0f};  // a flat sea at height 0
    tw::CapturingLogSink log;
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    tw::PhysicsSystem physics{*engine};
};

TEST_F(BuoyancyTest, CutsTheShapeIntoSamplesAndSharesTheArchimedesForce) {
    BuoyantObject& b = floatingBox({2, 1, 1}, 100.0f);
    ASSERT_EQ(b.voxels.size(), 16u);  // 4 × 2 × 2 cells of 0.5 m
    // The first sample is the centre of the corner cell: half the box, (1, 0.5, 0.5), less half a
    // cell of 0.25 on each axis.
    EXPECT_EQ(b.voxels.front(), glm::vec3(-0.75f, -0.25f, -0.25f));
    EXPECT_FLOAT_EQ(b.volume, 2.0f);
    // Water at 1000 kg/m³ and 9.81 m/s² over 2 m³ lifts 19620 N, which 16 samples share at 1226.25
    // N each.
    EXPECT_FLOAT_EQ(b.localArchimedesForce.y, 1000.0f * 9.81f * 2.0f / 16.0f);
    EXPECT_EQ(b.RB->centerOfMass(), glm::vec3(0.0f));
    EXPECT_EQ(b.heights.size(), 16u);
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);
}

TEST_F(BuoyancyTest, SampleForceFollowsHowDeepItsCellSits) {
    BuoyantObject& b = floatingBox({1, 1, 1}, 100.0f);  // 8 samples, r = 0.5
    const glm::vec3 sample(0.25f, 0.25f, 0.25f);           // its cell spans y -0.25 .. 0.75
    const float share = b.localArchimedesForce.y;
    // The submerged part of the cell is the water height less the cell's bottom, over its 1 m
    // height, held to 0..1. Water at 0.25 gives (0.25 + 0.25) / 1 = 0.5. The force takes the
    // square root of that part, about 0.71 of the share, while the submerged amount takes the part
    // itself divided by the 8 samples, 0.0625.
    struct Case {
        const char* what;
        float waterHeight;
        float force;      // expected upward force
        float submerged;  // expected addition to the step's submerged amount
    } cases[] = {
        {"bottom exactly at the water: dry", -0.25f, 0.0f, 0.0f},
        {"below the water", -3.0f, 0.0f, 0.0f},
        {"centre at the water: sqrt(0.5) of its share", 0.25f, std::sqrt(0.5f) * share, 0.5f / 8.0f},
        {"top exactly at the water: its full share", 0.75f, share, 1.0f / 8.0f},
        {"deep under water: no more than its share", 40.0f, share, 1.0f / 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuoyantObject::DebugDrawing debug;
        float submerged = 0.0f;
        // BuoyancyForce adds to this sum, so without the reset a case would also see the forces of
        // the cases before it.
        b.curSeaForce = glm::vec3(0.0f);
        b.BuoyancyForce(sample, c.waterHeight, submerged, debug);
        // The body is at rest, so no water drag is mixed in and the whole force is lift.
        EXPECT_FLOAT_EQ(debug.force.y, c.force);
        EXPECT_EQ(debug.force.x, 0.0f);
        EXPECT_EQ(debug.force.z, 0.0f);
        EXPECT_FLOAT_EQ(b.curSeaForce.y, c.force);
        EXPECT_FLOAT_EQ(submerged, c.submerged);
        EXPECT_EQ(debug.position, sample);
        EXPECT_EQ(debug.waterHeight, c.waterHeight);
    }
}

TEST_F(BuoyancyTest, WaterDragLosesItsForwardPartAndHalfItsSidewaysPart) {
    BuoyantObject& b = floatingBox({1, 1, 1}, 100.0f);
    // Drag works on the velocity seen in the body's own axes: nothing along its z axis, half of
    // this factor along x and twice it along y. Sinking at 1 m/s therefore adds 2 × perMps to the
    // lift, and turning the body changes which world direction is free of drag.
    const float perMps = BuoyantObject::DAMPFER * 100.0f;  // N per m/s of a sample's velocity
    const float share = b.localArchimedesForce.y;
    struct Case {
        const char* what;
        float yawDegrees;
        glm::vec3 velocity;  // world
        glm::vec3 force;     // expected world force of a fully submerged sample
    } cases[] = {
        {"moving forward: no drag", 0.0f, {0, 0, 2}, {0, share, 0}},
        {"moving sideways: half the drag", 0.0f, {3, 0, 0}, {-0.5f * 3 * perMps, share, 0}},
        {"sinking: twice the drag, upwards", 0.0f, {0, -1, 0}, {0, share + 2 * perMps, 0}},
        {"turned a quarter: world x is now forward", 90.0f, {3, 0, 0}, {0, share, 0}},
        {"turned a quarter: world z is now sideways", 90.0f, {0, 0, 4}, {0, share, -0.5f * 4 * perMps}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.transform().setEulerAngles({0, c.yawDegrees, 0});
        b.RB->setVelocity(c.velocity);
        // The sample lies off the centre, so any spin would give it a velocity beyond the body's
        // own and change the expected drag.
        b.RB->setAngularVelocity(glm::vec3(0.0f));
        BuoyantObject::DebugDrawing debug;
        float submerged = 0.0f;
        // Water at 10 m covers the cell completely at each yaw, so the lift stays at the full
        // share and only the drag differs between cases.
        b.BuoyancyForce({0.25f, 0.25f, 0.25f}, 10.0f, submerged, debug);
        EXPECT_NEAR(debug.force.x, c.force.x, 1e-3f);
        EXPECT_NEAR(debug.force.y, c.force.y, 1e-2f);
        EXPECT_NEAR(debug.force.z, c.force.z, 1e-3f);
    }
}

TEST_F(BuoyancyTest, HalfSubmergedBodyDragsSixTimesAsMuchReachedAQuarterAtATime) {
    BuoyantObject& b = floatingBox({1, 1, 1}, 100.0f, 0.5f, /*drag=*/0.2f);
    const float baseAngular = b.baseAngularDrag;
    // One call moves percentSubmerged a quarter of the way from 0 to 0.5, which is 0.125. The drag
    // becomes 0.2 × (1 + 10 × 0.125) = 0.45, and the angular drag gains half of 0.125.
    b.UpdateDrag(0.5f);
    EXPECT_FLOAT_EQ(b.percentSubmerged, 0.125f);
    EXPECT_FLOAT_EQ(b.RB->drag(), 0.2f + 0.125f * 10.0f * 0.2f);
    EXPECT_FLOAT_EQ(b.RB->angularDrag(), baseAngular + 0.0625f);
    // Each call leaves three quarters of the gap, so after 61 calls about 0.00000001 of it
    // remains. At 0.5 submerged the drag is 0.2 × (1 + 5) = 1.2, six times the base, and the
    // angular drag gains 0.25.
    for (int i = 0; i < 60; ++i) b.UpdateDrag(0.5f);
    EXPECT_NEAR(b.RB->drag(), 6.0f * 0.2f, 1e-5f);
    EXPECT_NEAR(b.RB->angularDrag(), baseAngular + 0.25f, 1e-5f);
}

TEST_F(BuoyancyTest, BoxesComeToRestOnTheWaterTheLighterOneHigher) {
    // A 2 m cube can displace 8000 kg of water, so both masses float. They are moved 20 m apart
    // before the first frame, so they never rest against each other.
    BuoyantObject& light = floatingBox({2, 2, 2}, 2000.0f);
    BuoyantObject& heavy = floatingBox({2, 2, 2}, 6000.0f);
    light.transform().setPosition({-10.0f, 2.0f, 0.0f});  // dropped from above the water
    heavy.transform().setPosition({10.0f, -1.0f, 0.0f});  // pushed under
    // 12 s lets the drop and the push die away; the speed limit below checks that both have really
    // settled.
    frames(600);
    for (BuoyantObject* b : {&light, &heavy}) {
        EXPECT_LT(glm::length(b->RB->velocity()), 0.05f);
        EXPECT_GT(b->percentSubmerged, 0.1f);
        EXPECT_LT(b->percentSubmerged, 0.9f);
    }
    EXPECT_GT(light.transform().position().y, heavy.transform().position().y + 0.3f);
    EXPECT_GT(light.transform().position().y, 0.0f);  // more than half out of the water
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);
}

TEST_F(BuoyancyTest, AStepSumsItsSamplesForcesAndTurnsTheBodyAsThemAtTheirPoints) {
    // Two identical tilted, moving, spinning hulls far apart; one steps sample by sample (as the
    // debug view records them), the other through the step kernel.
    BuoyantObject* hulls[2];
    for (int k = 0; k < 2; ++k) {
        hulls[k] = &floatingBox({3.0f, 1.5f, 6.0f}, 4000.0f, 0.5f);
        hulls[k]->recordDebugInfo = (k == 0);
        hulls[k]->waterLevelOffset = 0.3f;
        tw::Transform& t = hulls[k]->transform();
        // The sea is flat, so the 100 m between the hulls changes no water height and their
        // results can be compared directly.
        t.setPosition({k * 100.0f, 0.1f, 0.0f});
        t.setEulerAngles({10.0f, 35.0f, 20.0f});
        // Tilt, velocity and spin are nonzero on each axis, so that lift, drag and turning all
        // take part. Two level hulls at rest could agree even with a wrong drag term.
        hulls[k]->RB->setVelocity({1.0f, -0.5f, 3.0f});
        hulls[k]->RB->setAngularVelocity({0.2f, -0.1f, 0.3f});
    }
    engine->step(0.02);
    // Guards the comparisons below, which two completely dry hulls would also pass.
    EXPECT_GT(hulls[0]->percentSubmerged, 0.0f);
    EXPECT_NEAR(hulls[0]->percentSubmerged, hulls[1]->percentSubmerged, 1e-5f);
    for (int axis = 0; axis < 3; ++axis) {
        // The two ways add the samples in different orders and round differently. Half a newton is
        // small beside the hull's weight of about 39 kN.
        EXPECT_NEAR(hulls[0]->curSeaForce[axis], hulls[1]->curSeaForce[axis], 0.5f) << axis;
        EXPECT_NEAR(hulls[0]->RB->velocity()[axis], hulls[1]->RB->velocity()[axis], 1e-4f) << axis;
        EXPECT_NEAR(hulls[0]->RB->angularVelocity()[axis], hulls[1]->RB->angularVelocity()[axis], 1e-4f) << axis;
    }
    // The recorded samples add up to the step's force.
    glm::vec3 recorded(0.0f);
    for (const auto& d : hulls[0]->debugInfo) recorded += d.force;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(recorded[axis], hulls[0]->curSeaForce[axis], 0.5f);
}

// The vector kernels against the scalar one; a kernel this CPU lacks is reported as skipped.
class BuoyancyKernelTest : public ::testing::TestWithParam<SimdKernel> {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so an unsupported kernel's
        // instructions are never executed.
        if (!isSupported(GetParam())) GTEST_SKIP() << simdKernelName(GetParam()) << " is not available on this CPU";
    }
};

TEST_P(BuoyancyKernelTest, EveryKernelAddsUpTheSameForces) {
    const SimdKernel kernel = GetParam();
    std::vector<float> x, y, z, h;
    // The fixed seed gives the same samples on each run. The unsigned product wraps by definition,
    // and its upper 24 bits divided by 2^24 fit a float exactly, giving values from 0 to just
    // under 1.
    uint32_t state = 7;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    // 203 is 25 groups of eight and 3 left over, so the handling of the remainder is compared too.
    for (int i = 0; i < 203; ++i) {  // not a whole number of vector groups
        x.push_back(next() * 8 - 4);
        y.push_back(next() * 2 - 1);
        z.push_back(next() * 20 - 10);
        h.push_back(next() * 1.5f - 0.5f);
    }
    BuoyancyKernel::Step step;
    step.x = x;
    step.y = y;
    step.z = z;
    step.heights = h;
    step.waterLevelOffset = 0.1f;
    // glm takes the columns one by one. The numbers need not describe a real pose, because the
    // kernels are compared with each other and not with a physical result.
    step.shape = glm::mat3(glm::vec3(0.9f, 0.1f, 0.0f), glm::vec3(-0.1f, 0.95f, 0.2f), glm::vec3(0.0f, -0.2f, 1.1f));
    step.rowY = {0.1f, 0.97f, -0.2f};
    step.originY = 0.2f;
    step.up = glm::normalize(glm::vec3(0.1f, 0.97f, -0.2f));
    step.centre = {0.1f, -0.3f, 0.5f};
    step.velocity = {1.0f, -0.4f, 5.0f};
    step.spin = {0.05f, 0.3f, -0.2f};
    step.dampingPerMps = 350.0f;
    step.lift = 1226.0f;
    // The scalar kernel sets the expected sums. The two bounds on its submerged amount make sure
    // the input is neither wholly dry nor wholly wet, where a wrong clamp could go unnoticed.
    const BuoyancyKernel::Sums reference = BuoyancyKernel::run(step, SimdKernel::Scalar);
    EXPECT_GT(reference.submerged, 10.0f);
    EXPECT_LT(reference.submerged, 190.0f);  // some samples dry, some wet
    const BuoyancyKernel::Sums sums = BuoyancyKernel::run(step, kernel);
    EXPECT_NEAR(sums.submerged, reference.submerged, 1e-3f);
    // The tolerance grows with the sum, since adding in another order rounds differently, and has
    // a fixed part so that a sum near zero does not demand exact equality.
    EXPECT_NEAR(sums.forceX, reference.forceX, std::abs(reference.forceX) * 1e-4f + 0.1f);
    EXPECT_NEAR(sums.forceY, reference.forceY, std::abs(reference.forceY) * 1e-4f + 0.1f);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(sums.torque[axis], reference.torque[axis], std::abs(reference.torque[axis]) * 1e-4f + 0.5f);
}

// Scalar is left out because it is the reference. The name function puts the kernel into the
// test's name, so a failure shows which one differs.
INSTANTIATE_TEST_SUITE_P(Kernels, BuoyancyKernelTest, ::testing::Values(SimdKernel::Portable, SimdKernel::Avx2),
                         [](const auto& info) { return std::string(simdKernelName(info.param)); });

TEST_F(BuoyancyTest, RaisesTheStepsTotalSeaForce) {
    BuoyantObject& b = floatingBox({1, 1, 1}, 100.0f);
    std::vector<glm::vec3> seen;
    // The handler writes to a local vector, so no frame may run after this test's body has ended.
    b.onUpdateSeaForce.add(tw::Handler<glm::vec3>::keyed(this, 0, [&](glm::vec3 f) { seen.push_back(f); }));
    frames(1);
    ASSERT_FALSE(seen.empty());
    // The value raised must be the finished total of the step, the same one the body still holds
    // afterwards.
    EXPECT_EQ(seen.back(), b.curSeaForce);
    EXPECT_GT(seen.back().y, 0.0f);  // half in the water at the origin
}

TEST_F(BuoyancyTest, ReleasesItsJobArraysExactlyOnce) {
    // Later counts are taken relative to this one, so arrays held elsewhere do not matter; an
    // enabled body accounts for three.
    const size_t before = tw::liveJobArrays();
    BuoyantObject& b = floatingBox({1, 1, 1}, 100.0f);
    EXPECT_EQ(tw::liveJobArrays(), before + 3);
    EXPECT_FALSE(b.jobDisposed);
    // Frames run first, so that the release comes after jobs have worked with the arrays.
    frames(2);
    b.setEnabled(false);
    // Disabling twice must release once; a second release would reach the log as an error and fail
    // the last check.
    b.setEnabled(false);
    EXPECT_TRUE(b.jobDisposed);
    EXPECT_EQ(tw::liveJobArrays(), before);
    b.setEnabled(true);
    // Enabling allocates a new set, so a body can be switched off and on any number of times
    // without leaking or reusing released arrays.
    EXPECT_EQ(tw::liveJobArrays(), before + 3);
    b.setEnabled(false);
    // The body is already disabled here, so destroying it has nothing left to release and must not
    // try again.
    engine->destroy(b.gameObject());
    frames(1);
    EXPECT_EQ(tw::liveJobArrays(), before);
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);  // a second release would be reported
}

TEST_F(BuoyancyTest, DisableScriptSwitchesTheBodyOffAFrameAfterItsJob) {
    BuoyantObject& b = floatingBox({1, 1, 1}, 100.0f);
    frames(1);
    b.DisableScript();
    // The call only asks for the switch-off. The arrays stay until the job using them is done, so
    // the body is still enabled until the next frame.
    EXPECT_TRUE(b.enabled());
    frames(1);
    EXPECT_FALSE(b.enabled());
    EXPECT_TRUE(b.jobDisposed);
    EXPECT_TRUE(log.contains(tw::LogLevel::Log, "Was completed"));
}

TEST_F(BuoyancyTest, ABodyWithoutRigidbodyGetsOneAndTheErrorLine) {
    tw::GameObject& o = engine->createObject("Raft");
    o.setActive(false);
    o.addComponent<tw::BoxCollider>(glm::vec3(1.0f));
    o.addComponent<BuoyantObject>();
    // Placed off the origin on purpose: this causes the second error line, while the absent
    // Rigidbody causes the first.
    o.transform().setPosition({5.0f, 0.0f, 0.0f});
    o.setActive(true);
    EXPECT_NE(o.getComponent<tw::Rigidbody>(), nullptr);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "Buoyancy:Object \"Raft\" had no Rigidbody. Rigidbody has been added."));
    EXPECT_TRUE(log.contains(tw::LogLevel::Error,
                             "Buoyant objects should be 'initted' at world origin because of crappy programming!"));
    EXPECT_EQ(o.transform().position(), glm::vec3(5.0f, 0.0f, 0.0f));  // put back after slicing
}

TEST(BuoyantObjectHelpersTest, RoundVectorRoundsEveryComponentUp) {
    // Rounds towards plus infinity to a multiple of the step: 1.01 goes to 1.5 and -0.3 to 0,
    // while 1.0 is already a multiple and stays.
    EXPECT_EQ(BuoyantObject::RoundVector({1.0f, 1.01f, -0.3f}, 0.5f), glm::vec3(1.0f, 1.5f, 0.0f));
    EXPECT_EQ(BuoyantObject::RoundVector({0.0f, 2.0f, 0.26f}, 0.25f), glm::vec3(0.0f, 2.0f, 0.5f));
}

class SurfaceFollowerTest : public BuoyancyTest {
protected:
    // Base members are built first, so this scope comes on top of the flat sea and ends before it.
    // The tests here therefore run with waves of height 4.
    twtest::OceanSettingsScope waves{0.05f, 0.3f, 4.0f};
};

TEST_F(SurfaceFollowerTest, FloatingBodiesSeeTheWaterUnderTheirSamples) {
    // With a damping area present, the job has to apply it just as the direct call does, or the
    // heights below would differ.
    Ocean::AddWaveDampingArea(WaveDampingAreaData({20, 0, 0}, 30.0f, 10.0f, 0.5f, 5));
    BuoyantObject& a = floatingBox({2, 1, 3}, 800.0f);
    BuoyantObject& b = floatingBox({4, 1, 2}, 1500.0f);
    a.transform().setPosition({12.0f, 0.5f, -4.0f});
    b.transform().setPosition({-30.0f, 0.5f, 9.0f});
    frames(3);
    // Heights now held were asked for at the last frame's sample points and clock.
    const float time = a.getWaterHeightAtPositionsJob().timeSinceLevelLoad;
    // Copied before the next frame, which puts new points into samplePoints while heights receives
    // the answers for these. One clock serves both bodies, as their jobs are set up in the same
    // frame.
    const std::vector<glm::vec2> asked[2] = {a.samplePoints, b.samplePoints};
    frames(1);
    const BuoyantObject* bodies[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        // Heights are compared bit for bit, without a tolerance, so the job and the direct call
        // must do the same arithmetic. Counting the differences gives one failure for each body
        // instead of one for each sample.
        int mismatches = 0;
        for (size_t i = 0; i < asked[k].size(); ++i)
            mismatches += !sameBits(bodies[k]->heights[i],
                                    Ocean::GetWaterHeightAtPosition(asked[k][i].x, asked[k][i].y, time, 0.3f, 0.05f,
                                                                    4.0f, Ocean::waveDampingAreas));
        EXPECT_EQ(mismatches, 0) << "body " << k;
    }
}

TEST_F(SurfaceFollowerTest, AnEmptyCollectionSchedulesNothing) {
    auto* collection = BuoyantTransformCollection::instance();
    ASSERT_NE(collection, nullptr);
    // No BuoyantTransform exists in this test, so three frames must pass without the collection
    // starting a job.
    frames(3);
    EXPECT_FALSE(collection->hasActiveJob);
    EXPECT_EQ(tw::JobSystem::instance().jobsInFlight(), 0u);
}

TEST_F(SurfaceFollowerTest, ObjectsRideTheSameWaterAsEveryoneElse) {
    Ocean::AddWaveDampingArea(WaveDampingAreaData({30, 0, 0}, 20.0f, 8.0f, 0.6f, 77));
    std::vector<tw::GameObject*> buoys;
    for (int i = 0; i < 40; ++i) {
        tw::GameObject& o = engine->createObject("Buoy");
        // The buoys lie on a slanting line from (0, 0) to (66.3, -35.1), so each asks for a
        // different point. They start at 50 m, far above the waves, so a matching height can only
        // have come from the job.
        o.transform().setPosition({i * 1.7f, 50.0f, i * -0.9f});
        o.transform().setEulerAngles({0, 30, 0});
        o.addComponent<BuoyantTransform>();
        buoys.push_back(&o);
    }
    auto* collection = BuoyantTransformCollection::instance();
    frames(1);  // the first job starts
    ASSERT_TRUE(collection->hasActiveJob);
    // Copied now because the next frame can replace it. The expected heights need the clock and
    // settings this job was started with, not those of the frame that applies it.
    const BuoyantTransformJob job = collection->buoyantTransformJob;
    frames(1);  // its heights are applied
    int mismatches = 0;
    for (tw::GameObject* o : buoys) {
        const glm::vec3 p = o->transform().position();
        mismatches += !sameBits(p.y, Ocean::GetWaterHeightAtPosition(p.x, p.z, job.timeSinceLevelLoad, job.speed,
                                                                     job.noiseScale, job.waveHeight,
                                                                     Ocean::waveDampingAreas));
    }
    EXPECT_EQ(mismatches, 0);
    // Following the water changes the height and leaves the yaw of 30 degrees as it was set.
    EXPECT_FLOAT_EQ(buoys[3]->transform().eulerAngles().y, 30.0f);

    // Disabling takes the buoy out of the collection at once, with no frame in between: 40 - 1 =
    // 39.
    buoys[0]->getComponent<BuoyantTransform>()->setEnabled(false);
    EXPECT_EQ(collection->transformsArray.size(), 39u);
}

TEST_F(BuoyancyTest, ClampPullsOnlyAlongItsAxes) {
    // Without gravity, the velocity after the step comes from the pull alone.
    physics.setGravity(glm::vec3(0.0f));
    struct Case {
        bool x, y, z;
        glm::vec3 velocity;  // after one step towards a target 10 m off on every axis
    } cases[] = {
        {false, false, false, {0, 0, 0}},
        {true, false, false, {0.01f, 0, 0}},
        {true, true, true, {0.01f, 0.01f, 0.01f}},
    };
    float apart = 0.0f;  // each case on its own stretch of sea, so the boxes never touch
    for (const Case& c : cases) {
        apart += 50.0f;
        tw::GameObject& target = engine->createObject("Target");
        target.transform().setPosition({apart + 10, 10, 10});
        tw::GameObject& o = engine->createObject("Pulled");
        o.transform().setPosition({apart, 0, 0});
        o.addComponent<tw::BoxCollider>(glm::vec3(1.0f));
        tw::Rigidbody& rb = o.addComponent<tw::Rigidbody>();
        // The expected 0.01 m/s after 0.02 s is an acceleration of 0.5 m/s² at 10 m. Applied as a
        // force to 250 kg, the same number would give only 0.00004 m/s, which the tolerance of
        // 0.00001 tells apart.
        rb.setMass(250.0f);  // the pull ignores mass
        auto& clamp = o.addComponent<ClampRigidbodyPosition>();
        clamp.targetposition = &target;
        clamp.rigidBody = &rb;
        clamp.x = c.x;
        clamp.y = c.y;
        clamp.z = c.z;
        engine->step(0.02);
        EXPECT_NEAR(rb.velocity().x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(rb.velocity().y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(rb.velocity().z, c.velocity.z, 1e-5f);
        engine->destroy(o);
    }
}

}  // namespace
