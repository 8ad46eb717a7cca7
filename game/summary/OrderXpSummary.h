#pragma once
// The experience page of the delivery summary: the port's experience bar plays the levels the
// delivery reached, then the card panel plays the elements they unlocked, and only then does
// the close button fade in and take taps.
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/ui/ScreenView.h"

namespace tw {
class Texture;
}

namespace tide {

class LevelingSystem;
class LevelingSystemProgress;
class VisualScrollRectLevelElementUnlocker;

class OrderXpSummary : public ScreenView {
public:
    tw::Ref<LevelingSystemProgress> levelingSystemProgress;
    tw::Ref<VisualScrollRectLevelElementUnlocker> elementUnlocker;
    tw::Ref<tw::ui::CanvasGroup> closeButtonCanvasGroup;
    float unlocksDelaySeconds = 1.0f;
    float closeFadeSeconds = 0.7f;

    /// The port whose experience the bar and the cards show.
    void SetLevelingSystem(LevelingSystem* _levelingSystem);
    /// The pictures of the port's unlockable elements, in level order, for the cards.
    void SetPreviewSprites(const std::vector<std::shared_ptr<tw::Texture>>& previewSprites);
    /// Hides the close button, shows the cards, then plays the bar's levels and the cards' unlocks
    /// and brings the close button back.
    tw::Sequence IEShowUnlocks();
    /// Fades the close button in (or out) and lets it take taps (or not) at once.
    void DoToggleCloseButton(bool _state);
    /// The close button gone at once (the summary is closing, or not yet shown).
    void HideCloseButtonAtOnce();

private:
    int playback_ = 0;  // the playback whose completion is awaited; a stale completion does nothing
    tw::TweenHandle closeFade_;
};

}  // namespace tide
