#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/task_arena.h>

#include "engine/core/Log.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tw {
namespace {

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

/// Spins briefly, then yields the core, until `done` holds. Used only for the last batches of a
/// job that other threads are finishing, which takes microseconds.
template <class Pred>
void spinUntil(Pred done) {
    for (int i = 0; !done(); ++i) {
        if (i < 2048)
            cpuRelax();
        else
            std::this_thread::yield();
    }
}

using SteadyClock = std::chrono::steady_clock;

}  // namespace

// One job in flight. Threads take `chunk` batches at a time from `next`; `done` counts the
// batches that have run. `users` counts helpers that hold the slot, so it is not reused under them.
struct JobSystem::Slot {
    alignas(std::max_align_t) std::byte storage[kMaxJobFunctionSize];
    Invoke invoke = nullptr;
    Destroy destroy = nullptr;
    size_t begin = 0, end = 0, batchSize = 1, batches = 0, chunk = 1;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<int> users{0};
    std::atomic<bool> failed{false};
    uint32_t generation = 1;
    bool inUse = false;
    bool listed = false;  // in the list helpers take work from
};

struct JobSystem::Impl {
    mutable std::mutex mutex;  // guards the slot table, the work list and the helper count
    std::deque<Slot> slots;    // a deque: slots never move while threads point at them
    std::vector<uint32_t> freeSlots;
    std::vector<Slot*> work;  // jobs with batches left to take
    size_t inFlight = 0;
    std::atomic<int> helpers{0};     // helper tasks enqueued and not yet finished (changed under the lock)
    std::atomic<uint64_t> epoch{0};  // grows with every job, so idle helpers notice new work
    std::atomic<int64_t> keepWarmNs{4'000'000};
    tbb::task_arena arena;
};

JobSystem& JobSystem::instance() {
    // Never destroyed: helper threads may still be polling while the process exits.
    static JobSystem* system = new JobSystem;
    return *system;
}

JobSystem::JobSystem() : impl_(new Impl) {
    impl_->slots.resize(64);
    for (uint32_t i = 64; i-- > 0;) impl_->freeSlots.push_back(i);
    impl_->work.reserve(64);
    int threads = tbb::info::default_concurrency();
    // One slot stays free for the thread that waits on a job (it works through batches too).
    impl_->arena.initialize(threads, 1);
    threads_ = threads;
}

JobSystem::~JobSystem() { completeAll(); }

void JobSystem::setThreadCount(int threads) {
    completeAll();
    int available = tbb::info::default_concurrency();
    if (threads <= 0 || threads > available) threads = available;
    std::lock_guard lock(impl_->mutex);
    threads_ = threads;  // helpers beyond the new count leave at their next idle moment
}

int JobSystem::threadCount() const { return threads_.load(std::memory_order_relaxed); }

void JobSystem::setKeepWarm(std::chrono::microseconds duration) {
    impl_->keepWarmNs.store(std::max<int64_t>(0, std::chrono::nanoseconds(duration).count()));
}

std::chrono::microseconds JobSystem::keepWarm() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(impl_->keepWarmNs.load()));
}

size_t JobSystem::jobsInFlight() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->inFlight;
}

void JobSystem::completeAll() {
    for (uint32_t i = 0;; ++i) {
        uint32_t generation = 0;
        {
            std::lock_guard lock(impl_->mutex);
            if (i >= impl_->slots.size()) break;
            if (impl_->slots[i].inUse) generation = impl_->slots[i].generation;
        }
        if (generation) complete(i, generation);
    }
}

void* JobSystem::acquire(uint32_t& slot) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->freeSlots.empty()) {
        impl_->freeSlots.push_back(static_cast<uint32_t>(impl_->slots.size()));
        impl_->slots.emplace_back();
    }
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
    impl_->slots[slot].inUse = true;
    ++impl_->inFlight;
    return impl_->slots[slot].storage;
}

namespace {

/// Takes and runs batches of `s` until none are left. Returns once this thread has nothing more
/// to take; other threads may still be finishing theirs.
template <class SlotT>
void drain(SlotT& s) {
    for (;;) {
        size_t first = s.next.fetch_add(s.chunk, std::memory_order_relaxed);
        if (first >= s.batches) return;
        size_t last = std::min(first + s.chunk, s.batches);
        size_t b = s.begin + first * s.batchSize;
        size_t e = std::min(s.end, s.begin + last * s.batchSize);
        try {
            s.invoke(s.storage, b, e);
        } catch (...) {
            s.failed.store(true, std::memory_order_relaxed);
        }
        s.done.fetch_add(last - first, std::memory_order_release);
    }
}

}  // namespace

JobHandle JobSystem::submit(uint32_t slot, Invoke invoke, Destroy destroy, size_t begin, size_t end,
                            size_t batchSize) {
    int spawn = 0;
    uint32_t generation;
    {
        std::lock_guard lock(impl_->mutex);
        Slot& s = impl_->slots[slot];
        generation = s.generation;
        s.invoke = invoke;
        s.destroy = destroy;
        s.begin = begin;
        s.end = end;
        s.batchSize = batchSize;
        s.batches = (end - begin + batchSize - 1) / batchSize;
        // About eight takes per thread: few enough that the shared counter stays cold, enough
        // that a thread arriving late still finds work.
        s.chunk = std::max<size_t>(1, s.batches / (static_cast<size_t>(threads_.load(std::memory_order_relaxed)) * 8));
        s.next.store(0, std::memory_order_relaxed);
        s.done.store(0, std::memory_order_relaxed);
        s.failed.store(false, std::memory_order_relaxed);
        s.listed = true;
        impl_->work.push_back(&s);
        impl_->epoch.fetch_add(1, std::memory_order_release);
        int wanted = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads_.load(std::memory_order_relaxed) - 1), s.batches - 1));
        spawn = std::max(0, wanted - impl_->helpers.load(std::memory_order_relaxed));
        impl_->helpers.fetch_add(spawn, std::memory_order_relaxed);
    }
    // Only when helpers went to sleep: this is the expensive wake-up the warm window avoids.
    // The caller wakes one helper; that one wakes the others, off the caller's time.
    if (spawn > 0)
        impl_->arena.enqueue([this, spawn] {
            for (int i = 1; i < spawn; ++i) impl_->arena.enqueue([this] { helperLoop(); });
            helperLoop();
        });
    return JobHandle(slot, generation);
}

void JobSystem::helperLoop() {
    Impl& im = *impl_;
    auto lastWork = SteadyClock::now();
    for (;;) {
        Slot* s = nullptr;
        uint64_t seen;
        {
            std::lock_guard lock(im.mutex);
            while (!im.work.empty()) {
                Slot* candidate = im.work.front();
                if (candidate->next.load(std::memory_order_relaxed) < candidate->batches) {
                    s = candidate;
                    s->users.fetch_add(1, std::memory_order_relaxed);
                    break;
                }
                candidate->listed = false;  // every batch taken: nothing left for helpers
                im.work.erase(im.work.begin());
            }
            seen = im.epoch.load(std::memory_order_acquire);
        }
        if (s) {
            drain(*s);
            s->users.fetch_sub(1, std::memory_order_release);
            lastWork = SteadyClock::now();
            continue;
        }
        // Idle: poll the epoch (no lock) until a job arrives; now and then see whether this
        // helper has been idle past the warm window or is one too many, and leave if so.
        for (int i = 1;; ++i) {
            if (im.epoch.load(std::memory_order_acquire) != seen) break;
            // After a short spin, poll between yields: a busy machine then runs its other
            // threads (maybe one that holds the last batch of a job) instead of this poll.
            if (i < 4096)
                cpuRelax();
            else
                std::this_thread::yield();
            if (i % 256) continue;
            bool cold = SteadyClock::now() - lastWork > std::chrono::nanoseconds(im.keepWarmNs.load());
            if (!cold && im.helpers.load(std::memory_order_relaxed) <= threads_.load(std::memory_order_relaxed) - 1) continue;
            std::lock_guard lock(im.mutex);
            if (im.epoch.load(std::memory_order_acquire) != seen) break;
            // Decided under the lock: a new job either sees this helper gone or it sees the job.
            im.helpers.fetch_sub(1, std::memory_order_relaxed);
            return;
        }
    }
}

void JobSystem::complete(uint32_t slot, uint32_t generation) {
    Slot* s;
    {
        std::lock_guard lock(impl_->mutex);
        if (slot >= impl_->slots.size()) return;
        s = &impl_->slots[slot];
        if (!s->inUse || s->generation != generation) return;
    }
    drain(*s);
    spinUntil([s] { return s->done.load(std::memory_order_acquire) == s->batches; });
    {
        std::lock_guard lock(impl_->mutex);
        if (s->listed) {
            impl_->work.erase(std::find(impl_->work.begin(), impl_->work.end(), s));
            s->listed = false;
        }
    }
    spinUntil([s] { return s->users.load(std::memory_order_acquire) == 0; });
    if (s->failed.load(std::memory_order_relaxed)) Log::error("A job failed with an exception");
    s->destroy(s->storage);
    std::lock_guard lock(impl_->mutex);
    s->inUse = false;
    if (++s->generation == 0) s->generation = 1;
    impl_->freeSlots.push_back(slot);
    --impl_->inFlight;
}

bool JobSystem::isCompleted(uint32_t slot, uint32_t generation) const {
    std::lock_guard lock(impl_->mutex);
    if (slot >= impl_->slots.size()) return true;
    const Slot& s = impl_->slots[slot];
    return !s.inUse || s.generation != generation || s.done.load(std::memory_order_acquire) == s.batches;
}

bool JobSystem::pending(uint32_t slot, uint32_t generation) const {
    std::lock_guard lock(impl_->mutex);
    return slot < impl_->slots.size() && impl_->slots[slot].inUse && impl_->slots[slot].generation == generation;
}

void JobHandle::complete() {
    if (generation_ == 0) return;
    JobSystem::instance().complete(slot_, generation_);
    generation_ = 0;
}

bool JobHandle::isCompleted() const {
    return generation_ == 0 || JobSystem::instance().isCompleted(slot_, generation_);
}

bool JobHandle::pending() const {
    return generation_ != 0 && JobSystem::instance().pending(slot_, generation_);
}

}  // namespace tw
