#include "game/summary/OrderXpSummary.h"

#include "engine/ui/CanvasGroup.h"
#include "game/progression/LevelingSystemProgress.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/ui/UiTweens.h"

namespace tide {

void OrderXpSummary::SetLevelingSystem(LevelingSystem* _levelingSystem) {
    if (levelingSystemProgress) levelingSystemProgress->SetLevelingSystem(_levelingSystem);
    if (elementUnlocker) elementUnlocker->SetLevelingSystem(_levelingSystem);
}

void OrderXpSummary::SetPreviewSprites(const std::vector<std::shared_ptr<tw::Texture>>& previewSprites) {
    if (elementUnlocker) elementUnlocker->SetUnlockImages(previewSprites);
}

tw::Sequence OrderXpSummary::IEShowUnlocks() {
    DoToggleCloseButton(false);
    if (elementUnlocker) elementUnlocker->DoShow();
    const int playback = ++playback_;
    co_await tw::waitSeconds(unlocksDelaySeconds);
    // The bar calls its completion again whenever a later count ends on an empty buffer (a port
    // shown anew when a ship docks): only this playback's first completion goes on.
    tw::Ref<OrderXpSummary> self(this);
    // The card panel calls back again when it fades out later: the close button comes once.
    auto cardsThenClose = [self, playback] {
        if (!self || self->playback_ != playback) return;
        const int cards = ++self->playback_;
        auto close = [self, cards] {
            if (!self || self->playback_ != cards) return;
            ++self->playback_;
            self->DoToggleCloseButton(true);
        };
        if (self->elementUnlocker)
            self->elementUnlocker->DoPlayUnlockBuffer(close);
        else
            close();
    };
    if (levelingSystemProgress)
        levelingSystemProgress->DoPlayUnlockBuffer(cardsThenClose);
    else
        cardsThenClose();
}

void OrderXpSummary::DoToggleCloseButton(bool _state) {
    tw::ui::CanvasGroup* group = closeButtonCanvasGroup.get();
    if (!group) return;
    group->interactable = _state;
    group->blocksRaycasts = _state;
    // From where it is: a button already hidden stays hidden rather than flashing up to fade out.
    closeFade_.kill();
    closeFade_ = uitween::fadeAlpha(*group, _state ? 1.0f : 0.0f, closeFadeSeconds);
}

void OrderXpSummary::HideCloseButtonAtOnce() {
    closeFade_.kill();
    ++playback_;  // a playback still running no longer brings it back
    if (tw::ui::CanvasGroup* group = closeButtonCanvasGroup.get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace tide
