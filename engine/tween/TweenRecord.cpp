#include "engine/tween/TweenRecord.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tw {
namespace {
// s; frame times are sums of doubles, so a play of 1 s run as 60 frames of 1/60 s may fall
// this short of its end and must still end in that frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool TweenRecord::alive() const {
    if (killed) return false;
    if (!owned) return true;
    if (!Object::alive(owner)) return false;
    if (ownerObject) return !ownerObject->isDestroyPending();
    if (ownerComponent)
        return !GameObject::isPending(*ownerComponent) && !ownerComponent->gameObject().isDestroyPending();
    return true;
}

void TweenRecord::begin() {
    if (started) return;
    started = true;
    track->captureStart();
}

void TweenRecord::applyPlay(int play, double seconds) {
    float t = duration > 0.0 ? static_cast<float>(std::clamp(seconds / duration, 0.0, 1.0)) : 1.0f;
    // A ping-pong tween plays every second round backwards, easing mirrored.
    if (loopMode == TweenLoop::PingPong && play % 2 == 1) t = 1.0f - t;
    track->apply(tw::ease(ease, t));
}

bool TweenRecord::advance(double seconds) {
    if (!playing()) return false;
    if (delayLeft > 0.0) {
        delayLeft -= seconds;
        if (delayLeft > kTimeTolerance) return false;
        seconds = std::max(0.0, -delayLeft);  // what the delay did not use goes to the play
        delayLeft = 0.0;
    }
    begin();
    playTime += seconds;
    while (playTime + kTimeTolerance >= duration) {
        if (loops >= 0 && playsDone >= finalPlay()) {
            applyPlay(playsDone, duration);
            playTime = duration;
            done = true;
            return true;
        }
        ++playsDone;
        playTime = duration > 0.0 ? std::max(0.0, playTime - duration) : 0.0;
        if (duration <= 0.0) break;  // an endless tween of no length turns once a frame
    }
    applyPlay(playsDone, playTime);
    return false;
}

void TweenRecord::rewind() {
    delayLeft = delay;
    playTime = 0.0;
    playsDone = 0;
    done = false;
    paused = true;
    if (track->hasStart()) track->apply(0.0f);
}

void TweenRecord::restart() {
    rewind();
    paused = false;
}

void TweenRecord::play() {
    if (done)
        restart();
    else
        paused = false;
}

bool TweenRecord::finish() {
    if (!alive() || done) return false;
    begin();
    playsDone = finalPlay();
    applyPlay(playsDone, duration);
    delayLeft = 0.0;
    playTime = duration;
    done = true;
    return true;
}

void TweenRecord::notifyComplete() {
    if (!onComplete) return;
    // Moved out while it runs: the callback may set a new one or kill this tween.
    std::function<void()> call = std::move(onComplete);
    onComplete = nullptr;
    call();
    if (!onComplete) onComplete = std::move(call);
}

}  // namespace tw
