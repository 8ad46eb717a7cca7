#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <exception>
#include <limits>
#include <memory>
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

// The slot table grows by blocks that never move, so helpers reach a slot without a lock.
constexpr uint32_t kBlockSlots = 64;
constexpr uint32_t kMaxBlocks = 64;  // 4096 jobs in flight at most
constexpr uint64_t kTakenMask = 0xffff'ffffu;
constexpr int kNoHelperId = std::numeric_limits<int>::max();

}  // namespace

// One job in flight, cut into `chunks` runs of `chunk` batches. `take` holds the chunk count in
// its high half and the chunks taken so far in its low half: one atomic add claims a chunk of
// whatever job the slot holds at that moment, so a helper that arrives late, or after the slot
// has been reused, either gets a chunk of the live job or nothing, and reads nothing else of
// the slot but its helper cap. `done` counts the chunks that have run; the job is over when it reaches `chunks`.
// The other fields are written by the scheduling thread before `take` publishes them and read
// only by a thread that holds a claimed chunk.
struct JobSystem::Slot {
    alignas(std::max_align_t) std::byte storage[kMaxJobFunctionSize];
    Invoke invoke = nullptr;
    Destroy destroy = nullptr;
    size_t begin = 0, end = 0, batchSize = 1, batches = 0, chunk = 1, chunks = 0;
    std::atomic<int> helpersWanted{0};  // helpers with a lower id take part (read before a claim)
    std::atomic<bool> failed{false};
    uint32_t generation = 1;  // under the mutex
    bool inUse = false;       // under the mutex
    // Apart, so that threads claiming chunks and threads finishing them do not share a line.
    alignas(64) std::atomic<uint64_t> take{0};
    alignas(64) std::atomic<size_t> done{0};
};

struct JobSystem::Impl {
    mutable std::mutex mutex;  // guards slot states, the free list, table growth and the helper count
    std::atomic<Slot*> blocks[kMaxBlocks] = {};
    std::atomic<uint32_t> blockCount{0};
    std::atomic<uint64_t> listed[kMaxBlocks] = {};  // per block, a bit for each slot with a job
    std::vector<uint32_t> freeSlots;
    size_t inFlight = 0;
    std::atomic<int> helpers{0};     // helper tasks enqueued and not yet finished (changed under the lock)
    std::unique_ptr<std::atomic<bool>[]> helperIds;  // ids in use; a helper keeps its id while it runs
    int helperIdCount = 0;
    std::atomic<uint64_t> epoch{0};  // grows with every job, so idle helpers notice new work
    std::atomic<int64_t> keepWarmNs{4'000'000};
    tbb::task_arena arena;

    Slot& slotAt(uint32_t i) const { return blocks[i / kBlockSlots].load(std::memory_order_acquire)[i % kBlockSlots]; }
    uint32_t slotCount() const { return blockCount.load(std::memory_order_acquire) * kBlockSlots; }

    /// Adds a block of free slots; false when the table is at its largest. Under the lock.
    bool grow() {
        const uint32_t b = blockCount.load(std::memory_order_relaxed);
        if (b == kMaxBlocks) return false;
        blocks[b].store(new Slot[kBlockSlots], std::memory_order_release);
        blockCount.store(b + 1, std::memory_order_release);
        for (uint32_t i = kBlockSlots; i-- > 0;) freeSlots.push_back(b * kBlockSlots + i);
        return true;
    }

    /// The lowest free helper id: low ids serve small jobs, so the same few threads take them.
    int takeHelperId() {
        for (int i = 0; i < helperIdCount; ++i) {
            bool expected = false;
            if (!helperIds[i].load(std::memory_order_relaxed) &&
                helperIds[i].compare_exchange_strong(expected, true, std::memory_order_acq_rel))
                return i;
        }
        return kNoHelperId;
    }
    void releaseHelperId(int id) {
        if (id != kNoHelperId) helperIds[id].store(false, std::memory_order_release);
    }
};

JobSystem& JobSystem::instance() {
    // Never destroyed: helper threads may still be polling while the process exits.
    static JobSystem* system = new JobSystem;
    return *system;
}

JobSystem::JobSystem() : impl_(new Impl) {
    int threads = tbb::info::default_concurrency();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->freeSlots.reserve(kBlockSlots * 4);
        impl_->grow();
    }
    impl_->helperIdCount = threads;
    impl_->helperIds = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(threads));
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
            if (i >= impl_->slotCount()) break;
            const Slot& s = impl_->slotAt(i);
            if (s.inUse) generation = s.generation;
        }
        if (generation) complete(i, generation);
    }
}

void* JobSystem::acquire(uint32_t& slot) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->freeSlots.empty() && !impl_->grow()) return nullptr;
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
    Slot& s = impl_->slotAt(slot);
    s.inUse = true;
    ++impl_->inFlight;
    return s.storage;
}

namespace {

/// Claims the next chunk of `s`; false when every chunk is taken. The plain load first keeps
/// late helpers from adding to a counter that has nothing left.
template <class SlotT>
bool claim(SlotT& s, size_t& chunk) {
    uint64_t word = s.take.load(std::memory_order_acquire);
    if ((word & kTakenMask) >= (word >> 32)) return false;
    word = s.take.fetch_add(1, std::memory_order_acq_rel);
    if ((word & kTakenMask) >= (word >> 32)) return false;
    chunk = static_cast<size_t>(word & kTakenMask);
    return true;
}

/// Takes and runs chunks of `s` until none are left; true when it ran any. Returns once this
/// thread has nothing more to take; other threads may still be finishing theirs. After the last
/// add to `done` the slot may belong to another job, so nothing of it is read afterwards.
template <class SlotT>
bool drain(SlotT& s) {
    bool ran = false;
    size_t c = 0;
    while (claim(s, c)) {
        const size_t first = c * s.chunk;
        const size_t last = std::min(first + s.chunk, s.batches);
        const size_t b = s.begin + first * s.batchSize;
        const size_t e = std::min(s.end, s.begin + last * s.batchSize);
        try {
            s.invoke(s.storage, b, e);
        } catch (...) {
            s.failed.store(true, std::memory_order_relaxed);
        }
        s.done.fetch_add(1, std::memory_order_release);
        ran = true;
    }
    return ran;
}

}  // namespace

JobHandle JobSystem::submit(uint32_t slot, Invoke invoke, Destroy destroy, size_t begin, size_t end,
                            size_t batchSize) {
    Impl& im = *impl_;
    Slot& s = im.slotAt(slot);
    const size_t threads = static_cast<size_t>(threads_.load(std::memory_order_relaxed));
    s.invoke = invoke;
    s.destroy = destroy;
    s.begin = begin;
    s.end = end;
    s.batchSize = batchSize;
    s.batches = (end - begin + batchSize - 1) / batchSize;
    // About eight takes per thread: few enough that the shared counter stays cold, enough
    // that a thread arriving late still finds work.
    s.chunk = std::max<size_t>(1, s.batches / (threads * 8));
    s.chunks = (s.batches + s.chunk - 1) / s.chunk;
    assert(s.chunks < kTakenMask / 2);  // at most sixteen per thread, or fewer than eight
    s.done.store(0, std::memory_order_relaxed);
    s.failed.store(false, std::memory_order_relaxed);
    // No more helpers than the job has chunks to share with the waiting thread.
    const int wanted = static_cast<int>(std::min(threads - 1, s.chunks - 1));
    s.helpersWanted.store(wanted, std::memory_order_relaxed);
    s.take.store(static_cast<uint64_t>(s.chunks) << 32, std::memory_order_release);
    im.listed[slot / kBlockSlots].fetch_or(uint64_t{1} << (slot % kBlockSlots), std::memory_order_release);
    int spawn = 0;
    uint32_t generation;
    {
        std::lock_guard lock(im.mutex);
        generation = s.generation;
        im.epoch.fetch_add(1, std::memory_order_release);
        spawn = std::max(0, wanted - im.helpers.load(std::memory_order_relaxed));
        im.helpers.fetch_add(spawn, std::memory_order_relaxed);
    }
    // Only when helpers went to sleep: this is the expensive wake-up the warm window avoids.
    // The caller wakes one helper; that one wakes the others, off the caller's time.
    if (spawn > 0)
        im.arena.enqueue([this, spawn] {
            for (int i = 1; i < spawn; ++i) impl_->arena.enqueue([this] { helperLoop(); });
            helperLoop();
        });
    return JobHandle(slot, generation);
}

void JobSystem::helperLoop() {
    Impl& im = *impl_;
    const int id = im.takeHelperId();
    auto lastWork = SteadyClock::now();
    for (;;) {
        const uint64_t seen = im.epoch.load(std::memory_order_acquire);
        // Every listed job this helper serves, until a whole pass finds nothing to take.
        bool ran = false;
        const uint32_t blocks = im.blockCount.load(std::memory_order_acquire);
        for (uint32_t b = 0; b < blocks; ++b) {
            for (uint64_t bits = im.listed[b].load(std::memory_order_acquire); bits; bits &= bits - 1) {
                Slot& s = im.slotAt(b * kBlockSlots + static_cast<uint32_t>(std::countr_zero(bits)));
                if (id < s.helpersWanted.load(std::memory_order_relaxed) && drain(s)) ran = true;
            }
        }
        if (ran) {
            lastWork = SteadyClock::now();
            continue;
        }
        // Idle: poll the epoch until a job arrives; now and then see whether this helper has
        // been idle past the warm window or is one too many, and leave if so.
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
            if (!cold && id < threads_.load(std::memory_order_relaxed) - 1) continue;
            std::lock_guard lock(im.mutex);
            if (im.epoch.load(std::memory_order_acquire) != seen) break;
            // Decided under the lock: a new job either sees this helper gone or it sees the job.
            im.releaseHelperId(id);
            im.helpers.fetch_sub(1, std::memory_order_relaxed);
            return;
        }
    }
}

void JobSystem::complete(uint32_t slot, uint32_t generation) {
    Impl& im = *impl_;
    Slot* s;
    {
        std::lock_guard lock(im.mutex);
        if (slot >= im.slotCount()) return;
        s = &im.slotAt(slot);
        if (!s->inUse || s->generation != generation) return;
    }
    drain(*s);
    // Only chunks that other threads are running are left: microseconds.
    spinUntil([s] { return s->done.load(std::memory_order_acquire) == s->chunks; });
    // A helper that still sees the job listed finds every chunk taken and leaves it alone.
    im.listed[slot / kBlockSlots].fetch_and(~(uint64_t{1} << (slot % kBlockSlots)), std::memory_order_relaxed);
    if (s->failed.load(std::memory_order_relaxed)) Log::error("A job failed with an exception");
    s->destroy(s->storage);
    std::lock_guard lock(im.mutex);
    s->inUse = false;
    if (++s->generation == 0) s->generation = 1;
    im.freeSlots.push_back(slot);
    --im.inFlight;
}

bool JobSystem::isCompleted(uint32_t slot, uint32_t generation) const {
    std::lock_guard lock(impl_->mutex);
    if (slot >= impl_->slotCount()) return true;
    const Slot& s = impl_->slotAt(slot);
    return !s.inUse || s.generation != generation || s.done.load(std::memory_order_acquire) == s.chunks;
}

bool JobSystem::pending(uint32_t slot, uint32_t generation) const {
    std::lock_guard lock(impl_->mutex);
    if (slot >= impl_->slotCount()) return false;
    const Slot& s = impl_->slotAt(slot);
    return s.inUse && s.generation == generation;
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
