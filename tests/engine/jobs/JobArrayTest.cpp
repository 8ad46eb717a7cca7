/*
 * Checks who owns the memory of a JobArray. An array counts as live from allocation until release,
 * and misuse shows up as Error lines in the fixture's captured log. The live count is not owned by
 * the fixture, so tests take its value first and compare against that, not against zero.
 */
#include "engine/jobs/JobArray.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"

namespace tw {
namespace {

class JobArrayTest : public ::testing::Test {
protected:
    size_t errors() const { return log.count(LogLevel::Error); }
    CapturingLogSink log;
};

TEST_F(JobArrayTest, AllocateUseReleaseOnceReportsNothing) {
    size_t live = liveJobArrays();
    {
        JobArray<float> heights(1000);
        EXPECT_EQ(liveJobArrays(), live + 1);
        parallelFor(0, heights.size(), 16, [&heights](size_t i) { heights[i] = float(i) * 0.5f; }).complete();
        // 999 * 0.5 is exactly representable as a float, so plain equality is enough.
        EXPECT_EQ(heights[999], 499.5f);
        heights.release();
        EXPECT_FALSE(heights.isCreated());
        heights.allocate(8);  // enabled again: a new array
        EXPECT_EQ(heights[7], 0.0f);
        heights.release();
    }
    EXPECT_EQ(liveJobArrays(), live);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(JobArrayTest, ReleasingTwiceIsReported) {
    JobArray<int> a(4);
    a.release();
    a.release();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Job array released twice"));
    EXPECT_EQ(errors(), 1u);
}

TEST_F(JobArrayTest, ReleasingANeverAllocatedArrayIsReported) {
    JobArray<int> a;
    a.release();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Job array released before it was allocated"));
}

TEST_F(JobArrayTest, DestroyingALiveArrayIsReportedAsALeakAndFreed) {
    size_t live = liveJobArrays();
    { JobArray<double> leaked(16); }
    EXPECT_TRUE(log.contains(LogLevel::Error, "Job array of 16 elements destroyed without being released (leak)"));
    // The leak is reported, yet the count still returns to its starting value.
    EXPECT_EQ(liveJobArrays(), live);
}

TEST_F(JobArrayTest, AllocatingOverALiveArrayIsReported) {
    JobArray<int> a(3);
    a.allocate(5);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Job array of 3 elements allocated again before it was released"));
    // The report names the old size, 3, while the array now has the new one.
    EXPECT_EQ(a.size(), 5u);
    a.release();
}

TEST_F(JobArrayTest, MovingHandsOverOwnershipWithoutAReport) {
    JobArray<int> a(3);
    a[2] = 7;
    JobArray<int> b = std::move(a);
    // Reading the moved-from array is deliberate: it must be empty, or its destructor would report
    // a leak.
    EXPECT_FALSE(a.isCreated());
    EXPECT_EQ(b[2], 7);
    b.release();
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace tw
