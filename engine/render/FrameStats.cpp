#include "engine/render/FrameStats.h"

namespace tw {

void FrameStatsCounter::endFrame(double frameTime) {
    last_.drawCalls = drawCalls_;
    last_.triangles = triangles_;
    last_.visibleRenderers = visible_;
    last_.frameTime = frameTime;
    constexpr double blend = 0.05;  // weight of the newest frame: about 20 frames of memory
    last_.smoothedFrameTime =
        last_.frames == 0 ? frameTime : last_.smoothedFrameTime + (frameTime - last_.smoothedFrameTime) * blend;
    ++last_.frames;
}

}  // namespace tw
