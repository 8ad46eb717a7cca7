#pragma once
// Raw pointer samples from the mouse and touch screen, in window pixels (origin top-left,
// y down). The platform input system collects them each frame; the interface toolkit turns them
// into press, release, click and drag events for the elements under the pointer.
#include <vector>

#include <glm/vec2.hpp>

namespace tw {

/// Pointer ids: the mouse is -1; touches count from 0 in the order fingers went down.
inline constexpr int kMousePointerId = -1;

struct PointerSample {
    enum class Phase { Down, Move, Up, Cancel };
    int pointerId = kMousePointerId;
    Phase phase = Phase::Move;
    glm::vec2 position{0.0f};  // px
    glm::vec2 delta{0.0f};     // px moved since this pointer's previous sample (y down)
};

/// This frame's samples in the order they happened. Filled by the platform input system or by
/// the scripted input driver; read by the interface toolkit's pointer routing.
class PointerInput {
public:
    PointerInput() { samples_.reserve(64); }
    void push(const PointerSample& sample) { samples_.push_back(sample); }
    const std::vector<PointerSample>& samples() const { return samples_; }
    void clear() { samples_.clear(); }

private:
    std::vector<PointerSample> samples_;
};

}  // namespace tw
