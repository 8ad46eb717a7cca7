#include "engine/render/FramePacer.h"

#include <thread>

namespace tw {

void FramePacer::setCap(int framesPerSecond) {
    cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    next_ = {};
}

void FramePacer::wait() {
    if (cap_ <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_));
    const auto now = Clock::now();
    if (next_ == Clock::time_point{} || now - next_ > period) {
        // First frame, or a frame that ran long: start the schedule again rather than hurry.
        next_ = now + period;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += period;
}

}  // namespace tw
