#pragma once
// Frame timing of one engine: game time (scaled), real time and the fixed physics step.
#include <cstdint>

namespace tw {

struct Time {
    static constexpr double fixedDeltaTime = 0.02;  // s, the physics step the force formulas assume
    static constexpr double maximumDeltaTime = 1.0 / 3.0;  // s, game time one frame may advance at most

    double timeScale = 1.0;
    double deltaTime = 0.0;           // s of game time this frame (scaled, clamped)
    double unscaledDeltaTime = 0.0;   // s of real time this frame
    double time = 0.0;                // s of game time since start
    double unscaledTime = 0.0;        // s of real time since start
    /// Game time plus the real time the time scale held the game still (a menu over it): the
    /// clock of scripted input and of runs limited to some seconds, which must go on then.
    double playTime = 0.0;
    double sceneLoadTime = 0.0;       // game time when the active scene was loaded
    double fixedTime = 0.0;           // game time of the last physics step
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    double timeSinceLevelLoad() const { return time - sceneLoadTime; }
    /// The step length while in a physics step, else the frame's delta.
    double currentDelta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

/// Where frame time comes from: the wall clock in play, a manual clock in tests.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since some fixed start.
    virtual double now() = 0;
};

class RealClock : public Clock {
public:
    double now() override;
};

/// Advances exactly what it is told.
class ManualClock : public Clock {
public:
    double now() override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace tw
