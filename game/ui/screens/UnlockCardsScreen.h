#pragma once
// The level cards of a port's unlocks (layout "ui/UnlockCards"): a panel with a snapping list of
// twelve cards, each with its element's picture and its level, and a close button, wired to a
// VisualScrollRectLevelElementUnlocker. The delivery summary puts it where its layout wants it;
// it stays invisible until shown.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class VisualScrollRectLevelElementUnlocker;

/// Builds the panel under `parent`, invisible and with no system yet (SetLevelingSystem gives it one).
VisualScrollRectLevelElementUnlocker& buildUnlockCards(tw::Engine& engine, tw::ui::RectTransform& parent);

}  // namespace tide
