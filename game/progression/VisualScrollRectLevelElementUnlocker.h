#pragma once
// The level cards after a delivery: a panel with a snapping list of one card per level (page k
// shows level k + 1). It rests on the port's current level; the levels the port reaches are
// collected, and when the panel is shown and played it glides to each of them in turn, a
// second apart, then calls back. The cards of levels the port has not reached wear their cover
// (set with the system and again when the panel is shown). Hiding fades it out and switches it
// off; closing also glides back to the level it last rested on and tells whoever listens.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/progression/UnlockTuning.h"

namespace tw {
class Texture;
}
namespace tw::ui {
class CanvasGroup;
class SnapScrollView;
}  // namespace tw::ui

namespace tide {

class LevelingSaver;
class LevelingSystem;
class VisualUnlockElementImage;

class VisualScrollRectLevelElementUnlocker : public tw::Component {
public:
    /// The system shown; a preset one is taken when the panel is made.
    tw::Ref<LevelingSystem> levelingSystem;
    tw::Ref<tw::ui::SnapScrollView> ch;
    tw::Ref<tw::ui::CanvasGroup> canvasRoot;
    tw::Ref<LevelingSaver> levelingSaver;  // not used by the panel itself
    int lastSetHarbourLevel = 0;
    /// s, the panel's fade in and out.
    float animationTime = 0.4f;
    UnlockTuning tuning;
    /// Newly reached levels waiting to be shown, oldest first.
    std::deque<int> unlockBuffer;
    /// Every card under the panel, in hierarchy order.
    std::vector<tw::Ref<VisualUnlockElementImage>> unlockImages;
    /// Set by the last play request; called when that play ends and when the panel has faded out.
    std::function<void()> onComplete;
    /// Called when the panel is closed.
    std::function<void()> onClose;

    /// Gathers the cards (empty, numbered) and takes a preset system.
    void awake() override;
    /// Starts invisible and letting touches through.
    void start() override;
    void onDestroy() override;

    /// Stops listening to the system shown before (dropping its queued levels) and shows this one.
    void SetLevelingSystem(LevelingSystem* system);
    /// Card i gets picture i (and level i + 1), for each picture given.
    void SetUnlockImages(const std::vector<std::shared_ptr<tw::Texture>>& previewImages);
    /// Card i says what level i + 1 unlocks.
    void SetUnlockTitles(const std::vector<std::string>& titles);
    /// Covers the cards above the system's current level (every card without a system).
    void CoverLockedCards();
    /// Rests on the system's level at once and drops the queue.
    void RefreshUI();
    void AddToAnimationBuffer(int level);
    /// Moves the list to `level`'s card (nothing while the panel is switched off): in 0.01 s
    /// when `instant`, else over the list's own glide time.
    void DoGoToLevel(int level, bool instant);
    /// Covers the levels not yet reached, switches the panel on, takes touches and fades in.
    void DoShow();
    /// Lets touches through and fades out; then `onComplete` and the panel switches off.
    void DoHide();
    /// Hides, glides back to the level last rested on and calls `onClose`. The close button's action.
    void DoClose();
    /// After a second, glides to each queued level a second apart, then `onComplete` (may be empty).
    void DoPlayUnlockBuffer(std::function<void()> onComplete);
    tw::Sequence PlayCards();

private:
    void numberCards();
    void listen(bool on);
    tw::TweenHandle fade_;
    tw::SequenceHandle playback_;
    bool listening_ = false;
    bool shown_ = false;
};

}  // namespace tide
