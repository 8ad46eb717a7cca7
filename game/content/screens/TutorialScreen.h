#pragma once
// The tutorial's screen on a canvas of its own over everything (layout "ui/Tutorial"): the hint
// panel, the ring that marks a control, the hand that marks a container in the world and the
// gestures. None of it takes taps.
namespace tw {
class Engine;
class GameObject;
}

namespace tide {

class OffOnScreenIndicator;
class TutorialHints;

struct TutorialScreen {
    TutorialHints* hints = nullptr;
    OffOnScreenIndicator* hand = nullptr;
    /// "up", "sideways", "drag"; none for another name.
    tw::GameObject* gesture(const char* kind) const;
    tw::GameObject* up = nullptr;
    tw::GameObject* sideways = nullptr;
    tw::GameObject* drag = nullptr;
};

/// Builds it shown, with nothing on it until a step begins; all none when the layout is missing.
TutorialScreen buildTutorialScreen(tw::Engine& engine);

}  // namespace tide
