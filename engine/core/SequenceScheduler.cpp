/*
 * Keeps started sequences as entries and resumes the innermost coroutine of each when its wait is
 * met; timed calls sit in a second list with their own walk. A sequence runs until it suspends,
 * noteWait copies the new wait into the entry, and the resume functions test that copy through
 * resumeWhere. While iterating_ is above zero, finished entries are emptied but not erased, so the
 * indexes used by the walks stay valid. The caller supplies the times and must call the resume
 * functions at the right moments of the frame.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace tw {
namespace {

// The innermost running sequence of a nesting chain: the one whose wait matters.
Sequence::Handle leafOf(Sequence::Handle top) {
    Sequence::Handle h = top;
    while (h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

SequenceScheduler::~SequenceScheduler() { stopAll(); }

SequenceHandle SequenceScheduler::start(Sequence sequence, ObjectId owner, const FrameTimes& now) {
    if (!sequence.valid()) return {};
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.top = sequence.release();
    SequenceHandle handle{e.id};
    entries_.push_back(std::move(e));
    // A sequence that ends without waiting is destroyed in this call, and the handle returned for
    // it then reads as not running.
    resumeEntry(entries_.size() - 1, now);
    // When a running sequence starts another, iterating_ is above zero and the sweep is left to
    // the outer walk or start.
    if (!iterating_) compact();
    return handle;
}

void SequenceScheduler::destroyEntry(Entry& e) {
    if (e.top) e.top.destroy();  // destroys nested frames with it
    e.top = {};
    e.waitKind = Wait::Kind::None;
}

void SequenceScheduler::resumeEntry(size_t index, const FrameTimes& now) {
    Sequence::Handle leaf = leafOf(entries_[index].top);
    // Tells stopWhere not to destroy a coroutine that is executing, which happens when a sequence
    // stops itself or its owner's sequences.
    entries_[index].running = true;
    ++iterating_;
    // One resume can cross several coroutines of the chain: a nested sequence that ends hands over
    // to its caller. The call returns at the next wait or at the end of the top sequence.
    leaf.resume();
    --iterating_;
    Entry& e = entries_[index];  // the vector may have grown while the sequence ran
    e.running = false;
    if (e.stopRequested || e.top.done()) {
        // Failures of nested sequences arrive here too, unless a caller caught them, because each
        // co_await rethrows the exception of its child.
        if (e.top.done() && e.top.promise().exception) {
            try {
                std::rethrow_exception(e.top.promise().exception);
            } catch (const std::exception& ex) {
                Log::error(std::string("A step sequence failed: ") + ex.what());
            } catch (...) {
                Log::error("A step sequence failed with an unknown error");
            }
        }
        destroyEntry(e);
        return;
    }
    noteWait(e, now);
}

void SequenceScheduler::noteWait(Entry& e, const FrameTimes& now) {
    // Looked up again, since the resume may have entered or left nested sequences.
    Sequence::Handle leaf = leafOf(e.top);
    const Wait& w = leaf.promise().wait;
    e.waitKind = w.kind;
    e.suspendedFrame = now.frame;
    // Counted from the time of this resume, not from the previous deadline: a 0.5 s wait begun at
    // game time 2.0 is due at 2.5.
    if (w.kind == Wait::Kind::GameSeconds) e.deadline = now.gameTime + w.seconds;
    if (w.kind == Wait::Kind::RealSeconds) e.deadline = now.realTime + w.seconds;
}

void SequenceScheduler::stopWhere(const std::function<bool(const Entry&)>& which) {
    for (auto& e : entries_) {
        if (!e.top || !which(e)) continue;
        if (e.running)
            e.stopRequested = true;  // destroyed once it suspends
        else
            destroyEntry(e);
    }
    if (!iterating_) compact();
}

void SequenceScheduler::stop(SequenceHandle handle) {
    // Ids start at 1, so an empty handle matches no entry.
    stopWhere([&](const Entry& e) { return e.id == handle.id; });
}

void SequenceScheduler::stopOwnedBy(ObjectId owner) {
    // An empty owner matches every sequence that was started without one.
    stopWhere([&](const Entry& e) { return e.owner == owner; });
}

void SequenceScheduler::stopAll() {
    stopWhere([](const Entry&) { return true; });
    cancelTimedCallsWhere([](const TimedCall&) { return true; });
}

// A sequence that was stopped while executing already counts as not running, though its coroutine
// still exists until it suspends.
bool SequenceScheduler::running(SequenceHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && e.top && !e.stopRequested; });
}

size_t SequenceScheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.top && !e.stopRequested; });
}

// Shifts the entries, so it must run only while iterating_ is zero.
void SequenceScheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.top; }),
                   entries_.end());
}

template <class Ready>
void SequenceScheduler::resumeWhere(const FrameTimes& now, Ready&& ready) {
    // Sequences started during this walk are appended and wait for a later moment.
    size_t n = entries_.size();
    // Held over the whole walk, so that neither a stop nor a start made by a resumed sequence
    // erases entries under the index i.
    ++iterating_;
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].top || entries_[i].stopRequested) continue;
        if (ready(entries_[i])) resumeEntry(i, now);
    }
    --iterating_;
    if (!iterating_) compact();
}

void SequenceScheduler::resumeFrameWaits(const FrameTimes& now) {
    resumeWhere(now, [&](Entry& e) {
        // Holds for timed and conditional waits as well: waitSeconds(0) begun in frame 10 resumes
        // in frame 11 at the earliest.
        if (e.suspendedFrame >= now.frame) return false;
        switch (e.waitKind) {
            case Wait::Kind::NextFrame: return true;
            // The small tolerance keeps rounding in summed frame times from delaying a due wait by
            // a frame.
            case Wait::Kind::GameSeconds: return now.gameTime + 1e-9 >= e.deadline;
            case Wait::Kind::RealSeconds: return now.realTime + 1e-9 >= e.deadline;
            case Wait::Kind::Until: {
                // The condition stays in the innermost promise and is not copied into the entry.
                // An empty one counts as met.
                auto& cond = leafOf(e.top).promise().wait.condition;
                return !cond || cond();
            }
            // Waits for the end of a frame or of a physics step are left to the two functions
            // below.
            default: return false;
        }
    });
}

void SequenceScheduler::resumeEndOfFrame(const FrameTimes& now) {
    // Each entry is visited once per walk, so a sequence that waits for the end of the frame again
    // resumes in the next call, not in this one.
    resumeWhere(now, [](Entry& e) { return e.waitKind == Wait::Kind::EndOfFrame; });
}

void SequenceScheduler::resumeEndOfPhysicsStep(const FrameTimes& now) {
    resumeWhere(now, [](Entry& e) { return e.waitKind == Wait::Kind::EndOfPhysicsStep; });
}

// The due time is absolute game time, not a delay. A negative rate calls once, zero calls in each
// run, and a positive rate is the period in seconds.
void SequenceScheduler::invoke(ObjectId owner, std::string name, std::function<void()> call, double due,
                               double rate) {
    timedCalls_.push_back({owner, std::move(name), std::move(call), due, rate, false});
}

void SequenceScheduler::cancelTimedCallsWhere(const std::function<bool(const TimedCall&)>& which) {
    for (auto& t : timedCalls_)
        if (which(t)) t.cancelled = true;
    // While calls run, the cancelled ones are swept when the walk ends.
    if (!runningTimedCalls_)
        timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                         [](const TimedCall& t) { return t.cancelled; }),
                          timedCalls_.end());
}

void SequenceScheduler::cancelInvoke(ObjectId owner, std::string_view name) {
    cancelTimedCallsWhere([&](const TimedCall& t) { return t.owner == owner && t.name == name; });
}

void SequenceScheduler::cancelInvokesOwnedBy(ObjectId owner) {
    cancelTimedCallsWhere([&](const TimedCall& t) { return t.owner == owner; });
}

bool SequenceScheduler::isInvoking(ObjectId owner, std::string_view name) const {
    return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                       [&](const TimedCall& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

void SequenceScheduler::runTimedCalls(const FrameTimes& now) {
    runningTimedCalls_ = true;
    size_t n = timedCalls_.size();  // calls added now wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // A repeating call catches up one period at a time, as a one-second counter must.
        while (!timedCalls_[i].cancelled && now.gameTime + 1e-9 >= timedCalls_[i].due) {
            auto call = timedCalls_[i].call;  // the call may add timed calls and grow the vector
            // Updated before the call, so a one-shot call no longer counts as pending while it
            // runs and can schedule itself again by the same name. With due 1.0, rate 1 and game
            // time 3.2, the loop calls three times and leaves due at 4.0.
            if (timedCalls_[i].rate < 0)
                timedCalls_[i].cancelled = true;
            else
                timedCalls_[i].due += timedCalls_[i].rate > 0 ? timedCalls_[i].rate : 1e-6;
            if (call) call();
            // Without this, the step of 1e-6 would make the loop call again and again until due
            // caught up with the game time.
            if (timedCalls_[i].rate == 0) break;  // a zero rate calls once per frame
        }
    }
    runningTimedCalls_ = false;
    timedCalls_.erase(
        std::remove_if(timedCalls_.begin(), timedCalls_.end(), [](const TimedCall& t) { return t.cancelled; }),
        timedCalls_.end());
}

}  // namespace tw
