#pragma once
// Escape, Backspace, the phone's back key and the gamepad's east button close only what lies on
// top. An overlay over the pages (the main menu, a popup) that answers a press records it; the
// pages under it (the port menu, the shop) ask `backTakenByOverlay` before they step back.
// Frame readers see a press in its frame, physics-step readers in the first step after it, which
// runs a frame later when the press came in a frame without a step (the game held still under the
// menu): a record covers its own frame and that next step.
#include <cstdint>
#include <limits>

namespace tw {
class Engine;
}

namespace tide {

class BackPress {
public:
    /// This frame's press is taken here.
    void take(const tw::Engine& engine);
    /// Whether the press seen now is the one taken.
    bool covers(const tw::Engine& engine) const;

private:
    uint64_t frame_ = std::numeric_limits<uint64_t>::max();
    double fixedTime_ = -1.0;
};

/// Whether the back press seen now belongs to an overlay: the main menu or a popup is up, or one
/// of them closed on this very press.
bool backTakenByOverlay(const tw::Engine& engine);

}  // namespace tide
