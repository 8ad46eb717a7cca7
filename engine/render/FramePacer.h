#pragma once
// Holds the frame rate to a cap with vertical sync off, as a phone game does to save battery:
// sleeps away what is left of each frame's share of a second.
#include <chrono>

namespace tw {

class FramePacer {
public:
    /// Frames per second; 0 or less: no cap.
    void setCap(int framesPerSecond);
    int cap() const { return cap_; }
    /// Call once per frame, after presenting it.
    void wait();

private:
    using Clock = std::chrono::steady_clock;
    int cap_ = 0;
    Clock::time_point next_{};
};

}  // namespace tw
