#pragma once
// The level cards of a port's unlocks (layout "ui/UnlockCards"): a panel with a snapping list of
// twelve cards, each with its element's picture, its level and a "Locked" cover while the port
// has not reached it, and a close button under the list, wired to a
// VisualScrollRectLevelElementUnlocker. The delivery summary's experience page puts one in its
// slot without the button (the page closes with its own); it stays invisible until shown.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class VisualScrollRectLevelElementUnlocker;

/// Whether the panel shows its own "Unlock Cards Close Button" or sits on a page that closes it.
enum class UnlockCardsClose { OwnButton, ByPage };

/// Builds the panel under `parent`, invisible and with no system yet (SetLevelingSystem gives it one).
VisualScrollRectLevelElementUnlocker& buildUnlockCards(tw::Engine& engine, tw::ui::RectTransform& parent,
                                                       UnlockCardsClose close = UnlockCardsClose::OwnButton);

}  // namespace tide
