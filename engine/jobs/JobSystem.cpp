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

// The slot table grows by blocks that never move, so helpers reach a slot without a lock.
constexpr uint32_t kBlockSlots = 64;
constexpr uint32_t kMaxBlocks = 64;  // 4096 jobs in flight at most
constexpr uint64_t kTakenMask = 0xffff'ffffu;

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

// One helper thread. It sleeps on `signal` (a futex wait) until someone sets it.
struct Helper {
    alignas(64) std::atomic<uint32_t> signal{0};
    std::thread thread;
};

struct JobSystem::Impl {
    mutable std::mutex mutex;  // guards slot states, the free list, table growth and helper creation
    std::atomic<Slot*> blocks[kMaxBlocks] = {};
    std::atomic<uint32_t> blockCount{0};
    std::atomic<uint64_t> listed[kMaxBlocks] = {};  // per block, a bit for each slot with a job
    std::vector<uint32_t> freeSlots;
    size_t inFlight = 0;
    // Helper i serves jobs that want more than i helpers; made on first need, never moved.
    std::unique_ptr<std::atomic<Helper*>[]> helpers;
    int maxHelpers = 0;
    std::atomic<int> awake{0};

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
};

JobSystem& JobSystem::instance() {
    // Never destroyed: helper threads may still be polling while the process exits.
    static JobSystem* system = new JobSystem;
    return *system;
}

JobSystem::JobSystem() : impl_(new Impl) {
    // The threads this process may run on (a CPU affinity mask counts), not the machine's.
    const int threads = std::max(1, tbb::info::default_concurrency());
    {
        std::lock_guard lock(impl_->mutex);
        impl_->freeSlots.reserve(kBlockSlots * 4);
        impl_->grow();
    }
    impl_->maxHelpers = threads - 1;
    impl_->helpers = std::make_unique<std::atomic<Helper*>[]>(static_cast<size_t>(std::max(1, threads)));
    threads_ = threads;
}

JobSystem::~JobSystem() { completeAll(); }

void JobSystem::setThreadCount(int threads) {
    completeAll();
    int available = std::max(1, tbb::info::default_concurrency());
    if (threads <= 0 || threads > available) threads = available;
    std::lock_guard lock(impl_->mutex);
    threads_ = threads;  // helpers beyond the new count are not woken any more
}

int JobSystem::threadCount() const { return threads_.load(std::memory_order_relaxed); }

int JobSystem::helpersAwake() const { return impl_->awake.load(std::memory_order_acquire); }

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
    // As many threads as the job's size repays, the calling thread included.
    const size_t threads = std::clamp<size_t>((end - begin) / itemsPerThread_, 1,
                                              static_cast<size_t>(threads_.load(std::memory_order_relaxed)));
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
    uint32_t generation;
    {
        std::lock_guard lock(im.mutex);
        generation = s.generation;
        for (int id = 0; id < wanted; ++id) {
            if (im.helpers[id].load(std::memory_order_relaxed)) continue;
            auto* h = new Helper;  // once per helper for the life of the process
            im.helpers[id].store(h, std::memory_order_release);
            h->thread = std::thread([this, id] { helperLoop(id); });
        }
    }
    s.take.store(static_cast<uint64_t>(s.chunks) << 32, std::memory_order_release);
    im.listed[slot / kBlockSlots].fetch_or(uint64_t{1} << (slot % kBlockSlots), std::memory_order_release);
    // The first helper wakes the next ones, so the caller pays for one wake-up only.
    if (wanted > 0) wakeHelper(0);
    return JobHandle(slot, generation);
}

void JobSystem::wakeHelper(int id) {
    Helper* h = impl_->helpers[id].load(std::memory_order_acquire);
    if (!h || h->signal.exchange(1, std::memory_order_acq_rel) == 1) return;  // already told
    h->signal.notify_one();
}

void JobSystem::helperLoop(int id) {
    Impl& im = *impl_;
    Helper& me = *im.helpers[id].load(std::memory_order_acquire);
    for (;;) {
        // Asleep until told; a job listed before the signal was set is seen by the pass below.
        me.signal.wait(0, std::memory_order_acquire);
        im.awake.fetch_add(1, std::memory_order_acq_rel);
        me.signal.store(0, std::memory_order_release);
        // Every listed job this helper serves, until a whole pass finds nothing to take.
        for (bool ran = true; ran;) {
            ran = false;
            const uint32_t blocks = im.blockCount.load(std::memory_order_acquire);
            for (uint32_t b = 0; b < blocks; ++b) {
                for (uint64_t bits = im.listed[b].load(std::memory_order_acquire); bits; bits &= bits - 1) {
                    Slot& s = im.slotAt(b * kBlockSlots + static_cast<uint32_t>(std::countr_zero(bits)));
                    const int wanted = s.helpersWanted.load(std::memory_order_relaxed);
                    if (id >= wanted) continue;
                    const uint64_t word = s.take.load(std::memory_order_acquire);
                    if ((word & kTakenMask) + 1 >= (word >> 32)) {  // one chunk left at most: no one else
                        if (drain(s)) ran = true;
                        continue;
                    }
                    for (int child = 2 * id + 1; child <= 2 * id + 2 && child < wanted; ++child) wakeHelper(child);
                    if (drain(s)) ran = true;
                }
            }
        }
        im.awake.fetch_sub(1, std::memory_order_acq_rel);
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
