#include <gtest/gtest.h>

#include <cmath>

#include "game/ship/SeaResistance.h"

using tide::SeaResistance;

namespace {

// A hull of 1000 kg whose sea decelerates it by `drag` per m/s, under waves that push it to and
// fro harder than that at their own period, sailing at `speed` (negative astern).
float learnt(float drag, float speed, float seconds) {
    SeaResistance sea;
    const float mass = 1000.0f, dt = 0.02f;
    for (int i = 0; i * dt < seconds; ++i) {
        float t = float(i) * dt;
        float wave = 1.5f * std::sin(t * 2.5f);  // m/s² to and fro
        float v = speed - 0.5f * std::cos(t * 2.5f);  // the swell's speed lags its push
        sea.addStep(mass * (-drag * v + wave), v, mass, dt);
    }
    return sea.drag();
}

TEST(SeaResistanceTest, LearnsTheSeasDragAheadAndAsternThroughTheWaves) {
    struct Case {
        float drag, speed;
    } cases[] = {{0.05f, 14.0f}, {0.05f, -7.0f}, {-0.01f, 20.0f}, {0.0f, 10.0f}, {5.0f, 10.0f}};
    for (const Case& c : cases) {
        float expected = std::min(c.drag, SeaResistance{}.maxDrag);
        EXPECT_NEAR(learnt(c.drag, c.speed, 30.0f), expected, 0.01f) << c.drag << " at " << c.speed;
    }
}

TEST(SeaResistanceTest, AStillHullKeepsWhatItLearntAndNothingIsLearntBeforeItMoves) {
    SeaResistance sea;
    EXPECT_EQ(sea.drag(), 0.0f);
    for (int i = 0; i < 1000; ++i) sea.addStep(-1000.0f * 0.08f * 12.0f, 12.0f, 1000.0f, 0.02f);
    for (int i = 0; i < 500; ++i) sea.addStep(-300.0f, 0.0f, 1000.0f, 0.02f);  // held still, pushed hard
    EXPECT_NEAR(sea.drag(), 0.08f, 1e-3f);
    sea.reset();
    EXPECT_EQ(sea.drag(), 0.0f);
}

// Alongside, or just let go, a hull creeps at a few cm/s while the swell pushes it to and fro:
// those steps say nothing of the drag, and must not teach one that would take all thrust away.
TEST(SeaResistanceTest, AHullCreepingInTheSwellLearnsNothing) {
    for (float creep : {0.03f, -0.2f, 0.6f}) {
        SeaResistance sea;
        for (int i = 0; i < 2000; ++i) {
            float t = float(i) * 0.02f;
            sea.addStep(1000.0f * 1.5f * std::sin(t * 2.5f), creep + 0.02f * std::sin(t * 2.5f), 1000.0f, 0.02f);
        }
        EXPECT_EQ(sea.drag(), 0.0f) << creep;
    }
}

}  // namespace
