#pragma once
// A handle on one tween: the builders return it so the tween can be set up in a chain
// (`Tween::moveLocalY(obj, 0, 3).ease(Ease::SineIn).onComplete(done)`), and it can be kept to
// steer or query the tween later. A handle never keeps a tween alive; once the tween has ended
// (and is not kept), been killed or lost its owner, every call on it does nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

namespace tw {

class TweenHandle {
public:
    TweenHandle() = default;

    // --- Setting up (meant right after the builder) ---
    TweenHandle& ease(Ease curve);
    /// s before the tween starts; the start value of a tween towards a target is read then.
    TweenHandle& delay(float seconds);
    /// Called once when the last play ends (not when killed, not for a tween that plays forever).
    TweenHandle& onComplete(std::function<void()> call);
    /// A name that the tween system's tag calls (play, restart, rewind, kill …) act on.
    TweenHandle& tag(std::string tag);
    /// Real time instead of game time: runs on while the time scale is 0 or the game is paused.
    TweenHandle& ignoreTimeScale(bool realTime = true);
    /// Plays `count` times in all (-1: forever), from the start again or back and forth.
    TweenHandle& loops(int count, TweenLoop mode = TweenLoop::Restart);
    /// Keeps the tween after it ends, so it can be rewound or played again.
    TweenHandle& keepWhenDone(bool keep = true);

    // --- Steering ---
    /// Resumes a paused tween; one that has ended (and was kept) plays again from the start.
    void play();
    /// Stops advancing where it is. Returns *this so a tween can be made paused.
    TweenHandle& pause();
    /// Puts the start value back now and plays again from the delay.
    void restart();
    /// Puts the start value back now and pauses there.
    void rewind();
    /// Jumps to the end value now and calls the completion callback.
    void complete();
    /// Stops for good where it is, without the completion callback.
    void kill();

    // --- Queries ---
    /// The tween exists: not killed, owner still there, not removed after ending.
    bool isAlive() const;
    /// Alive, not paused and not ended.
    bool isPlaying() const;
    /// Alive and ended (only a kept tween stays alive once ended).
    bool isDone() const;
    explicit operator bool() const { return isAlive(); }

private:
    friend class TweenSystem;
    explicit TweenHandle(std::weak_ptr<TweenRecord> record) : record_(std::move(record)) {}
    TweenRecord* live() const;

    std::weak_ptr<TweenRecord> record_;
};

}  // namespace tw
