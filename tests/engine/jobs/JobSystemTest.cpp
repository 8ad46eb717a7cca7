#include "engine/jobs/JobSystem.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tw {
namespace {

// A kernel whose result depends on the index only, so any split must give the serial answer.
float kernel(size_t i) {
    float x = static_cast<float>(i) * 0.013f;
    return std::sin(x) * std::cos(x * 0.7f) + static_cast<float>(i % 7);
}

// Spreads even the smallest job over every thread for the test's scope, so helpers take part.
class EveryJobShared {
public:
    EveryJobShared() : previous_(JobSystem::instance().itemsPerThread()) { JobSystem::instance().setItemsPerThread(1); }
    ~EveryJobShared() { JobSystem::instance().setItemsPerThread(previous_); }

private:
    size_t previous_;
};

struct RangeCase {
    size_t begin, end, batch;
    int threads;
};

class ParallelForMatchesSerial : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ParallelForMatchesSerial, EveryIndexOnceWithTheSerialResult) {
    const RangeCase c = GetParam();
    ScopedJobThreads threads(c.threads);
    EveryJobShared shared;
    std::vector<float> expected(c.end + 1, -1.0f), actual(c.end + 1, -1.0f);
    std::vector<std::atomic<int>> visits(c.end + 1);
    for (size_t i = c.begin; i < c.end; ++i) expected[i] = kernel(i);

    JobHandle handle = parallelFor(c.begin, c.end, c.batch, [&](size_t i) {
        actual[i] = kernel(i);
        visits[i].fetch_add(1, std::memory_order_relaxed);
    });
    handle.complete();

    EXPECT_FALSE(handle.pending());
    for (size_t i = 0; i <= c.end; ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "index " << i;  // bit-identical, untouched outside
        ASSERT_EQ(visits[i].load(), i >= c.begin && i < c.end ? 1 : 0) << "index " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, ParallelForMatchesSerial,
                         ::testing::Values(RangeCase{0, 65536, 64, 0},   // all threads, many batches
                                           RangeCase{3, 1000, 16, 0},    // offset start, short tail
                                           RangeCase{0, 10, 16, 0},      // a single batch: inline
                                           RangeCase{5, 5, 16, 0},       // empty range
                                           RangeCase{0, 4096, 1, 2},     // batch of one, two threads
                                           RangeCase{0, 5000, 32, 1}));  // forced single thread

TEST(ParallelForBatches, RunsOfWholeBatchesStartingOnBatchBoundaries) {
    std::vector<std::atomic<int>> visits(1003);
    std::atomic<bool> misaligned{false};
    parallelForBatches(3, 1003, 8, [&](size_t b, size_t e) {
        if ((b - 3) % 8 != 0 || (e != 1003 && (e - 3) % 8 != 0) || e <= b) misaligned = true;
        for (size_t i = b; i < e; ++i) visits[i].fetch_add(1);
    }).complete();
    EXPECT_FALSE(misaligned.load());
    for (size_t i = 3; i < 1003; ++i) ASSERT_EQ(visits[i].load(), 1) << i;
}

TEST(JobHandle, CompletingTwiceOrThroughACopyIsHarmlessAndFreesTheSlot) {
    EveryJobShared shared;
    size_t before = JobSystem::instance().jobsInFlight();
    std::vector<int> out(20000);
    JobHandle handle = parallelFor(0, out.size(), 100, [&](size_t i) { out[i] = static_cast<int>(i); });
    JobHandle copy = handle;
    copy.complete();
    handle.complete();
    copy.complete();
    EXPECT_TRUE(handle.isCompleted());
    EXPECT_EQ(JobSystem::instance().jobsInFlight(), before);
    EXPECT_EQ(out[19999], 19999);
}

TEST(JobSystem, SingleThreadRunsOnTheCallingThreadAndRestoresTheCount) {
    int before = JobSystem::instance().threadCount();
    {
        ScopedJobThreads one(1);
        EXPECT_EQ(JobSystem::instance().threadCount(), 1);
        const auto caller = std::this_thread::get_id();
        std::atomic<bool> elsewhere{false};
        JobHandle handle = parallelFor(0, 100000, 16, [&](size_t) {
            if (std::this_thread::get_id() != caller) elsewhere = true;
        });
        EXPECT_TRUE(handle.isCompleted());  // done before parallelFor returned
        handle.complete();
        EXPECT_FALSE(elsewhere.load());
    }
    EXPECT_EQ(JobSystem::instance().threadCount(), before);
}

TEST(JobSystem, ManyJobsInFlightAtOnceAllComplete) {
    EveryJobShared shared;
    constexpr int kJobs = 100;  // more than the initial slot table
    std::vector<std::vector<uint32_t>> outputs(kJobs, std::vector<uint32_t>(2048));
    std::vector<JobHandle> handles;
    for (int j = 0; j < kJobs; ++j) {
        auto* out = &outputs[j];
        handles.push_back(parallelFor(0, out->size(), 64, [out, j](size_t i) { (*out)[i] = uint32_t(i * j); }));
    }
    for (auto& h : handles) h.complete();
    EXPECT_EQ(JobSystem::instance().jobsInFlight(), 0u);
    for (int j = 0; j < kJobs; ++j) ASSERT_EQ(outputs[j][2047], uint32_t(2047 * j));
}


// Jobs run back to back reuse the same slot while helpers from the job before may still be
// looking at it: every job must still run each of its own indices exactly once.
TEST(JobSystem, BackToBackJobsInOneSlotRunEachIndexOnce) {
    EveryJobShared shared;
    for (int threads : {2, 0}) {
        ScopedJobThreads scoped(threads);
        std::vector<std::atomic<uint32_t>> visits(600);
        for (uint32_t job = 1; job <= 400; ++job) {
            const size_t count = 40 + (job * 37) % 560, batch = 1 + job % 5;
            parallelFor(0, count, batch, [&](size_t i) { visits[i].fetch_add(job, std::memory_order_relaxed); })
                .complete();
            for (size_t i = 0; i < visits.size(); ++i)
                ASSERT_EQ(visits[i].exchange(0), i < count ? job : 0u) << "job " << job << " index " << i;
        }
    }
}

TEST(JobSystem, MoreJobsInFlightThanTheSlotTableHoldsStillRunEveryIndex) {
    EveryJobShared shared;
    constexpr size_t kJobs = 5000, kItems = 32;  // past the largest table: the rest run at once
    std::vector<uint32_t> out(kJobs * kItems, 0);
    std::vector<JobHandle> handles;
    handles.reserve(kJobs);
    for (size_t j = 0; j < kJobs; ++j) {
        uint32_t* o = out.data() + j * kItems;
        handles.push_back(parallelFor(0, kItems, 8, [o, j](size_t i) { o[i] += uint32_t(j * kItems + i + 1); }));
    }
    for (auto& h : handles) h.complete();
    EXPECT_EQ(JobSystem::instance().jobsInFlight(), 0u);
    for (size_t k = 0; k < out.size(); ++k) ASSERT_EQ(out[k], uint32_t(k + 1)) << k;
}

// A job gets one thread per itemsPerThread() items: a small one wakes nobody, a large one is shared.
TEST(JobSystem, AJobRunsOnAsManyThreadsAsItsSizeRepays) {
    if (JobSystem::instance().threadCount() < 2) GTEST_SKIP() << "one hardware thread";
    const size_t previous = JobSystem::instance().itemsPerThread();
    struct Case {
        size_t items, itemsPerThread;
        bool shared;
    };
    for (const Case c : {Case{20000, 32768, false}, Case{1 << 16, 1 << 16, false}, Case{1 << 16, 64, true}}) {
        JobSystem::instance().setItemsPerThread(c.itemsPerThread);
        const auto caller = std::this_thread::get_id();
        std::atomic<int> elsewhere{0};
        std::vector<float> out(c.items);
        // About a microsecond an item, so helpers have time to arrive.
        parallelFor(0, c.items, 16, [&](size_t i) {
            float x = 0.0f;
            for (int k = 0; k < 200; ++k) x += kernel(i + k);
            out[i] = x;
            if (std::this_thread::get_id() != caller) elsewhere.fetch_add(1, std::memory_order_relaxed);
        }).complete();
        EXPECT_EQ(elsewhere.load() > 0, c.shared) << c.items << " items, " << c.itemsPerThread << " per thread";
    }
    JobSystem::instance().setItemsPerThread(previous);
}

// Once the work is done the helpers block; none keeps polling.
TEST(JobSystem, IdleHelpersGoToSleep) {
    EveryJobShared shared;
    std::vector<float> out(1 << 16);
    for (int j = 0; j < 20; ++j) parallelFor(0, out.size(), 64, [&](size_t i) { out[i] = kernel(i); }).complete();
    int awake = JobSystem::instance().helpersAwake();
    for (int i = 0; i < 2000 && awake > 0; ++i) {  // bounded: a helper finishing its pass takes microseconds
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        awake = JobSystem::instance().helpersAwake();
    }
    EXPECT_EQ(awake, 0);
}

}  // namespace
}  // namespace tw
