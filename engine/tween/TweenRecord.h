#pragma once
// The state of one running tween as the tween system keeps it: its timing, its loops, its owner
// and the track that writes its value. Game code holds TweenHandles, never these.
//
// The curves come from tweeny, but the clock is kept here in double seconds rather than in a
// tweeny::tween: tweeny counts durations in 16-bit integer ticks (in milliseconds a tween could
// last at most 65.5 s, and longer ones wrap silently) and steps by whole ticks or by float
// fractions, so a 1 s tween run as 60 frames of 1/60 s ends at 96 % or 99.99997 % instead of on
// its last frame. It also blends values per component, where rotations need the shortest arc.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace tw {

class Component;
class GameObject;

/// How a tween that plays more than once goes round: from the start again, or back and forth.
enum class TweenLoop { Restart, PingPong };

/// Writes one tween's value for an eased progress (0 = start value, 1 = end value; the back and
/// elastic curves go beyond both). One implementation per value type.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// Called once when the tween first starts (after its delay): a tween towards a target reads
    /// its start value from the target here.
    virtual void captureStart() = 0;
    /// Whether the start value is known (always for a tween with an explicit start).
    virtual bool hasStart() const = 0;
    virtual void apply(float easedProgress) = 0;
};

struct TweenRecord {
    // Setting up.
    uint64_t id = 0;
    ObjectId owner;
    bool owned = false;  // false: lives until it ends or is killed
    // The owner seen as what it is, so one marked for destruction (gone at the frame's end) no
    // longer gets tweened; read only while `owner` is alive.
    const GameObject* ownerObject = nullptr;
    const Component* ownerComponent = nullptr;
    std::unique_ptr<TweenTrack> track;
    double duration = 0.0;  // s of one play
    double delay = 0.0;     // s before the first play, again after each restart
    Ease ease = Ease::Linear;
    int loops = 1;          // plays in all; < 0 plays forever
    TweenLoop loopMode = TweenLoop::Restart;
    bool realTime = false;  // advances on real time, untouched by the time scale and pauses
    bool keepWhenDone = false;
    std::string tag;
    std::function<void()> onComplete;

    // Running.
    double delayLeft = 0.0;  // s
    double playTime = 0.0;   // s into the current play
    int playsDone = 0;
    bool started = false;
    bool paused = false;
    bool done = false;
    bool killed = false;

    /// Not killed, and its owner (if any) exists and is not marked for destruction.
    bool alive() const;
    bool playing() const { return alive() && !paused && !done; }

    /// Advances by `seconds`; true when the last play ended during this call (the caller then
    /// calls onComplete).
    bool advance(double seconds);
    /// Back to the start value and paused, ready to play again from its delay.
    void rewind();
    /// Back to the start value and playing from its delay.
    void restart();
    /// Resumes a paused tween; a finished one plays again from the start.
    void play();
    /// Jumps to the end value now; true when it ended here (the caller then calls onComplete).
    bool finish();
    /// Calls onComplete in a way that lets the callback restart, retarget or kill this tween.
    void notifyComplete();

private:
    void begin();
    void applyPlay(int play, double seconds);
    int finalPlay() const { return loops < 1 ? 0 : loops - 1; }
};

}  // namespace tw
