#pragma once
// The worker threads that run the data-parallel jobs (ocean heights, water heights under
// floating bodies, surface-following objects). A job is an index range cut into batches. The
// batches are taken, a few at a time, by helper threads and by the thread that waits for the
// job, so a job is never much slower than a plain loop, however late the helpers arrive.
// Helpers find and take work without a lock, and the waiting thread waits only for batches that
// are running, never for helpers that came too late to get one. Scheduling never allocates once
// the slot table has grown: the job's function is stored in its slot.
//
// A job runs on as many threads as its size repays: one more thread for every itemsPerThread()
// items, so a small job runs on the calling thread as a plain loop and wakes nobody. Idle
// helpers sleep (blocked in the kernel, no polling); the scheduling thread wakes one, and each
// woken helper wakes two more while the job still wants them, off the scheduler's time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/jobs/JobHandle.h"

namespace tw {

class JobSystem {
public:
    /// Largest function object (with its captures) a job can carry, in bytes.
    static constexpr size_t kMaxJobFunctionSize = 128;

    /// The process-wide job system, made on first use with one thread per hardware thread.
    static JobSystem& instance();

    /// Threads that run jobs, the calling thread included: 1 runs every job on the calling
    /// thread as a plain loop (measurements, debugging); 0 means one per hardware thread.
    /// Completes every job in flight first.
    void setThreadCount(int threads);
    int threadCount() const;
    /// A job gets one thread for every this many items (default 65536: a share of about 100 µs
    /// of ocean heights, well over what waking a sleeping thread costs, which is some 20 µs for
    /// the waker and 40-60 µs until the helper runs on a virtual machine); 1 spreads every job
    /// over all threads.
    void setItemsPerThread(size_t items) { itemsPerThread_ = items ? items : 1; }
    size_t itemsPerThread() const { return itemsPerThread_; }
    /// Helper threads that are not asleep right now (running a job or about to sleep).
    int helpersAwake() const;
    /// Ranges with fewer items than this run on the calling thread (default 0: only ranges
    /// that fit one batch).
    void setInlineThreshold(size_t items) { inlineThreshold_ = items; }
    size_t inlineThreshold() const { return inlineThreshold_; }
    /// Jobs scheduled and not yet completed.
    size_t jobsInFlight() const;
    /// Completes every job in flight (shutdown, thread count changes).
    void completeAll();

    /// Runs fn(runBegin, runEnd) over [begin, end): each run is one or more whole batches of
    /// `batchSize` items starting on a batch boundary (only the last may be short).
    template <class F>
    JobHandle scheduleBatches(size_t begin, size_t end, size_t batchSize, F&& fn);

    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

private:
    friend class JobHandle;
    struct Slot;
    struct Impl;
    using Invoke = void (*)(void* function, size_t begin, size_t end);
    using Destroy = void (*)(void* function);

    JobSystem();
    bool runsInline(size_t count, size_t batchSize) const {
        return threads_.load(std::memory_order_relaxed) == 1 || count <= batchSize || count < inlineThreshold_ ||
               count < 2 * itemsPerThread_;
    }
    /// A free slot and the storage its function goes into; null when the slot table is full.
    void* acquire(uint32_t& slot);
    JobHandle submit(uint32_t slot, Invoke invoke, Destroy destroy, size_t begin, size_t end,
                     size_t batchSize);
    void complete(uint32_t slot, uint32_t generation);
    bool isCompleted(uint32_t slot, uint32_t generation) const;
    bool pending(uint32_t slot, uint32_t generation) const;
    void helperLoop(int id);
    void wakeHelper(int id);

    Impl* impl_;
    std::atomic<int> threads_{0};
    size_t inlineThreshold_ = 0;
    size_t itemsPerThread_ = 65536;
};

/// Runs fn(i) for every i in [begin, end), in batches of `batchSize` indices on the workers.
/// The returned handle must be completed before fn's outputs are read.
template <class F>
JobHandle parallelFor(size_t begin, size_t end, size_t batchSize, F&& fn) {
    return JobSystem::instance().scheduleBatches(
        begin, end, batchSize, [fn = std::forward<F>(fn)](size_t b, size_t e) mutable {
            for (size_t i = b; i < e; ++i) fn(i);
        });
}

/// Runs fn(runBegin, runEnd) over runs of whole batches: for kernels that work on many items
/// at once (a vectorised kernel can rely on runs starting on a batch boundary).
template <class F>
JobHandle parallelForBatches(size_t begin, size_t end, size_t batchSize, F&& fn) {
    return JobSystem::instance().scheduleBatches(begin, end, batchSize, std::forward<F>(fn));
}

/// Sets the job thread count for a scope and restores it afterwards (one-thread measurements).
class ScopedJobThreads {
public:
    explicit ScopedJobThreads(int threads) : previous_(JobSystem::instance().threadCount()) {
        JobSystem::instance().setThreadCount(threads);
    }
    ~ScopedJobThreads() { JobSystem::instance().setThreadCount(previous_); }
    ScopedJobThreads(const ScopedJobThreads&) = delete;
    ScopedJobThreads& operator=(const ScopedJobThreads&) = delete;

private:
    int previous_;
};

template <class F>
JobHandle JobSystem::scheduleBatches(size_t begin, size_t end, size_t batchSize, F&& fn) {
    if (end <= begin) return {};
    if (batchSize == 0) batchSize = 1;
    if (runsInline(end - begin, batchSize)) {
        fn(begin, end);
        return {};
    }
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= kMaxJobFunctionSize, "job function too large: capture a pointer to the job's data");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "job function over-aligned");
    uint32_t slot = 0;
    void* storage = acquire(slot);
    if (!storage) {  // thousands of jobs in flight: this one runs at once rather than wait for a slot
        fn(begin, end);
        return {};
    }
    ::new (storage) Fn(std::forward<F>(fn));
    return submit(
        slot, [](void* f, size_t b, size_t e) { (*static_cast<Fn*>(f))(b, e); },
        [](void* f) { static_cast<Fn*>(f)->~Fn(); }, begin, end, batchSize);
}

}  // namespace tw
