/*
 * Checks the game's small helpers: mapping a number between ranges, wrapping array indices, the
 * logger's priority filter, and two components that change a number over time. The first three are
 * called directly. The components run on a headless engine whose clock moves only when a test
 * steps it, so each test steps enough frames to cover the duration it asks for.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/util/CounterSeconds.h"
#include "game/util/FloatExtensions.h"
#include "game/util/LerpNumber.h"
#include "game/util/Logger.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

TEST(FloatExtensionsTest, MapRangeStaysInsideTheTargetRange) {
    // Values outside the source, 20 and -3, are held at the target's ends. The empty source {3, 3}
    // gives the target's start, 2, and a reversed target works too. 2.5 is a quarter of the way,
    // so 100 + 0.25 × 100 = 125.
    struct Case {
        float value;
        Range from, to;
        float expected;
    } cases[] = {
        {5, {0, 10}, {0, 1}, 0.5f},  {20, {0, 10}, {0, 1}, 1.0f}, {-3, {0, 10}, {0, 1}, 0.0f},
        {7, {3, 3}, {2, 9}, 2.0f},   {5, {0, 10}, {10, 0}, 5.0f}, {2.5f, {0, 10}, {100, 200}, 125.0f},
    };
    for (const auto& c : cases) {
        // Both functions must give the same result for each case, so MapRange holds values inside
        // the target as well.
        EXPECT_FLOAT_EQ(FloatExtensions::MapRange(c.value, c.from, c.to), c.expected);
        EXPECT_FLOAT_EQ(FloatExtensions::MapRangeClamped(c.value, c.from, c.to), c.expected);
    }
}

TEST(ArrayHelpersTest, IndicesWrapAtBothEnds) {
    EXPECT_EQ(ArrayHelpers::f_GetNextIndex(2, 3), 0);
    EXPECT_EQ(ArrayHelpers::f_GetNextIndex(0, 3), 1);
    EXPECT_EQ(ArrayHelpers::f_GetPreviousIndex(0, 3), 2);
    EXPECT_EQ(ArrayHelpers::f_GetPreviousIndex(2, 3), 1);
}

TEST(LoggerTest, GamePrioritiesAreSilentAndOthersReportedWithoutTheMessage) {
    tw::CapturingLogSink log;
    for (int p : {1, 2, 3}) Logger::Log("quiet", p);
    EXPECT_TRUE(log.lines.empty());
    Logger::Log("x", 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "Using a log priority for logger that is not supported:4");
}

class ValueAnimationTest : public ::testing::Test {
protected:
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    // Must stay below the engine, because members are initialized in declaration order and this
    // one uses it.
    tw::GameObject& object = engine->createObject("anim");
};

TEST_F(ValueAnimationTest, LerpNumberCountsTruncatingAndEndsOnTheTarget) {
    auto& lerp = object.addComponent<LerpNumber>();
    std::vector<int> seen;
    bool finished = false;
    lerp.startSequence(lerp.DoIELerpNumberTo(10, 2.0f, 0, [&](int v) { seen.push_back(v); }, [&] { finished = true; }));
    // 2 s is 120 frames; the ten spare ones allow for rounding of the clock.
    for (int i = 0; i < 130 && !finished; ++i) engine->step(1.0 / 60.0);
    ASSERT_TRUE(finished);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 10);

    seen.clear();
    lerp.startSequence(lerp.DoIELerpNumberTo(-7, 1.0f, 0, [&](int v) { seen.push_back(v); }, nullptr));
    for (int i = 0; i < 70; ++i) engine->step(1.0 / 60.0);
    EXPECT_EQ(seen.back(), -7);
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), -7);  // truncated towards zero
}

TEST_F(ValueAnimationTest, LerpNumberWithEqualEndsCallsOnceAFrameLater) {
    auto& lerp = object.addComponent<LerpNumber>();
    std::vector<int> seen;
    int finished = 0;
    lerp.startSequence(lerp.DoIELerpNumberTo(5, 1.0f, 5, [&](int v) { seen.push_back(v); }, [&] { ++finished; }));
    EXPECT_TRUE(seen.empty());
    engine->step(1.0 / 60.0);
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(finished, 1);
}

TEST_F(ValueAnimationTest, LerpNumberRefusesANonPositiveDuration) {
    tw::CapturingLogSink log;
    auto& lerp = object.addComponent<LerpNumber>();
    int calls = 0;
    lerp.startSequence(lerp.DoIELerpNumberTo(5, 0.0f, 0, [&](int) { ++calls; }, [&] { ++calls; }));
    engine->step(0.1);
    // Both callbacks add to the same counter, so zero shows that neither the value nor the
    // completion was reported.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Invalid duration passed, cannot continue"));
}

TEST_F(ValueAnimationTest, CounterSecondsTicksOnGameTimeAndRestartsWithoutDoubling) {
    auto& counter = object.addComponent<CounterSeconds>();
    counter.StartTimer();
    // The second start has to replace the first; two timers side by side would count 4 in 2.5 s.
    counter.StartTimer();
    engine->run(2.5, 0.05);
    EXPECT_EQ(counter.timePassed, 2);
    counter.Pause();
    engine->run(3.0, 0.05);
    EXPECT_EQ(counter.timePassed, 2);
    counter.StartTimer();
    // Just over a second, so that one more tick falls inside the run: 2 + 1 = 3.
    engine->run(1.01, 0.05);
    EXPECT_EQ(counter.timePassed, 3);  // never reset
}

}  // namespace
