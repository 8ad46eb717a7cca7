#pragma once
// Runs started step sequences and timed calls and resumes them at their moments of the frame.
// Sequences belong to an owner object (stopped with it) or to nobody (a shared runner).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace tw {

struct FrameTimes {
    uint64_t frame = 0;
    double gameTime = 0.0;
    double realTime = 0.0;
};

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Runs the sequence at once until its first wait, then keeps it. `owner` may be empty.
    SequenceHandle start(Sequence sequence, ObjectId owner, const FrameTimes& now);
    void stop(SequenceHandle handle);
    void stopOwnedBy(ObjectId owner);
    void stopAll();
    bool running(SequenceHandle handle) const;
    size_t count() const;

    /// Resumes what waits for a frame, for seconds or for a condition.
    void resumeFrameWaits(const FrameTimes& now);
    void resumeEndOfFrame(const FrameTimes& now);
    void resumeEndOfPhysicsStep(const FrameTimes& now);

    // Timed calls by name, on game time.
    void invoke(ObjectId owner, std::string name, std::function<void()> call, double due, double rate);
    void cancelInvoke(ObjectId owner, std::string_view name);
    void cancelInvokesOwnedBy(ObjectId owner);
    bool isInvoking(ObjectId owner, std::string_view name) const;
    void runTimedCalls(const FrameTimes& now);

private:
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        Sequence::Handle top;
        Wait::Kind waitKind = Wait::Kind::None;
        double deadline = 0.0;
        uint64_t suspendedFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct TimedCall {
        ObjectId owner;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        double rate = -1.0;  // < 0: once
        bool cancelled = false;
    };

    void stopWhere(const std::function<bool(const Entry&)>& which);
    void cancelTimedCallsWhere(const std::function<bool(const TimedCall&)>& which);
    void resumeEntry(size_t index, const FrameTimes& now);
    void noteWait(Entry& entry, const FrameTimes& now);
    void destroyEntry(Entry& entry);
    void compact();
    template <class Ready> void resumeWhere(const FrameTimes& now, Ready&& ready);

    std::vector<Entry> entries_;
    std::vector<TimedCall> timedCalls_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
    bool runningTimedCalls_ = false;
};

}  // namespace tw
