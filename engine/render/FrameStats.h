#pragma once
// What the last frame cost, for the developer overlay and the benchmarks: draw calls and
// triangles submitted, and the time between the ends of the last two frames.
#include <cstdint>

namespace tw {

struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int visibleRenderers = 0;
    double frameTime = 0.0;          // s, last frame, end to end
    double smoothedFrameTime = 0.0;  // s, exponential average over about 20 frames
    uint64_t frames = 0;

    double framesPerSecond() const { return smoothedFrameTime > 0.0 ? 1.0 / smoothedFrameTime : 0.0; }
};

/// Collects one frame's counts while it is drawn, then publishes them.
class FrameStatsCounter {
public:
    void beginFrame() { drawCalls_ = 0; triangles_ = 0; visible_ = 0; }
    void countDraw(int64_t triangles) { ++drawCalls_; triangles_ += triangles; }
    void countVisible() { ++visible_; }
    /// `frameTime` in seconds since the previous endFrame.
    void endFrame(double frameTime);
    const FrameStats& last() const { return last_; }

private:
    int drawCalls_ = 0;
    int64_t triangles_ = 0;
    int visible_ = 0;
    FrameStats last_;
};

}  // namespace tw
