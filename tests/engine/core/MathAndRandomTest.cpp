/*
 * Checks Euler angles, parent-child transforms, seeded random draws and Perlin noise against
 * values worked out by hand or against a second run. Transform results are rounded floats and are
 * compared within a tolerance, while replayed random draws must match exactly. The random tests
 * work on the global state of Random, so each replay begins by setting the same seed again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAxesFollowTheConvention) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},    // yaw right
        {{0, -90, 0}, {-1, 0, 0}},  // yaw left
        {{90, 0, 0}, {0, -1, 0}},   // pitch down
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) expectNear(eulerToQuat(c.euler) * glm::vec3(0, 0, 1), c.forward);
    glm::vec3 e(30, 45, 10);
    expectNear(quatToEuler(eulerToQuat(e)), e, 1e-3f);
    // The angle comes back as 350 rather than -10, so comparing with the input itself would fail
    // although the rotation is the same.
    expectNear(quatToEuler(eulerToQuat({-10, 0, 0})), {350, 0, 0}, 1e-3f);
}

TEST(TransformTest, ParentChildPointsAndDirectionsRoundTrip) {
    auto engine = twtest::makeTestEngine();
    GameObject& parent = engine->createObject("p");
    GameObject& child = engine->createObject("c", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The parent's scale turns (0, 0, 1) into (0, 0, 2), its yaw of 90 turns that into (2, 0, 0),
    // and its position adds 10 on x.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    glm::vec3 w(3, 4, 5);
    expectNear(parent.transform().transformPoint(parent.transform().inverseTransformPoint(w)), w);
    expectNear(parent.transform().inverseTransformDirection(parent.transform().transformDirection({0, 1, 1})),
               {0, 1, 1});
    child.transform().setParent(nullptr, true);  // keeps its world pose
    expectNear(child.transform().position(), {12, 0, 0});
    // With the parent gone, its scale of 2 has to move into the child's own local scale.
    expectNear(child.transform().localScale(), {2, 2, 2});
}

TEST(RandomTest, RangesAndSeededReplay) {
    Random::initState(42);
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // exclusive at the top
        first.push_back(v);
        float f = Random::range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::initState(42);
    for (int v : first) {
        ASSERT_EQ(Random::range(0, 3), v);
        // The first pass drew a float after each int, so the replay must draw one too or the two
        // runs fall out of step.
        Random::range(1.0f, 2.0f);
    }
    Random::initState(9);
    Rng g1 = Random::makeGenerator();
    Random::initState(9);
    Rng g2 = Random::makeGenerator();
    EXPECT_EQ(g1.next(), g2.next());
}

TEST(PerlinNoiseTest, ValuesStayNearUnitRangeAndVarySmoothly) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            float v = perlinNoise(i * 0.137f - 50.0f, j * 0.211f + 3.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_GT(lo, -0.05f);
    EXPECT_LT(hi, 1.05f);
    // Noise stuck near 0.5 would pass the two bounds above; these two demand a real spread.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_NEAR(perlinNoise(3.0f, 7.0f), 0.5f, 1e-6f);  // lattice points sit at the middle
    EXPECT_NEAR(perlinNoise(1.5f, 2.5f), perlinNoise(1.5001f, 2.5f), 1e-3f);
}

}  // namespace
