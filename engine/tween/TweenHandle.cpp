/*
 * Lets game code set up, steer and query one tween through chained calls. Calls reach the record
 * through its weak pointer; when it is gone, killed or without its owner, they do nothing or
 * answer false. Setters just store fields that the record reads as it advances, while restart,
 * rewind and complete can write the value at once.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

// Does not test `done`, so a completion callback can still restart its own tween before the system
// drops it.
TweenRecord* TweenHandle::live() const {
    // The system holds the record and outlives every call made from the frame loop, so the raw
    // pointer stays good for the length of one call.
    std::shared_ptr<TweenRecord> record = record_.lock();
    return record && record->alive() ? record.get() : nullptr;
}

TweenHandle& TweenHandle::ease(Ease curve) {
    if (TweenRecord* r = live()) r->ease = curve;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (TweenRecord* r = live()) {
        if (seconds < 0.0f) {
            Log::warning("A tween delay cannot be negative; starting without one");
            seconds = 0.0f;
        }
        // Changing the delay of a tween that already waits restarts its wait.
        r->delay = seconds;
        // After the first start a new delay counts from the next rewind or restart.
        if (!r->started) r->delayLeft = seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
    if (TweenRecord* r = live()) r->onComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::tag(std::string tag) {
    if (TweenRecord* r = live()) r->tag = std::move(tag);
    return *this;
}

TweenHandle& TweenHandle::ignoreTimeScale(bool realTime) {
    if (TweenRecord* r = live()) r->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::loops(int count, TweenLoop mode) {
    if (TweenRecord* r = live()) {
        // A count of -5 becomes -1 (forever), 0 becomes 1, and 3 stays 3.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::keepWhenDone(bool keep) {
    if (TweenRecord* r = live()) r->keepWhenDone = keep;
    return *this;
}

void TweenHandle::play() {
    if (TweenRecord* r = live()) r->play();
}

TweenHandle& TweenHandle::pause() {
    if (TweenRecord* r = live()) r->paused = true;
    return *this;
}

void TweenHandle::restart() {
    if (TweenRecord* r = live()) r->restart();
}

void TweenHandle::rewind() {
    if (TweenRecord* r = live()) r->rewind();
}

void TweenHandle::complete() {
    std::shared_ptr<TweenRecord> record = record_.lock();
    // The shared pointer keeps the record in place while the callback runs. finish() is false for
    // a tween that has already ended, so its callback does not run twice.
    if (record && record->finish()) record->notifyComplete();
}

void TweenHandle::kill() {
    // Only marks the record; the system removes it at the end of its next advance.
    if (TweenRecord* r = live()) r->killed = true;
}

bool TweenHandle::isAlive() const {
    TweenRecord* r = live();
    return r && (!r->done || r->keepWhenDone);
}

bool TweenHandle::isPlaying() const {
    TweenRecord* r = live();
    return r && r->playing();
}

bool TweenHandle::isDone() const {
    TweenRecord* r = live();
    // An ended tween that is not kept answers false here, so polling this needs keepWhenDone.
    return r && r->done && r->keepWhenDone;
}

}  // namespace tw
