/*
 * Keeps a snapping list of level cards in step with a port's level and fades the panel around it
 * in and out. Level events only append to a queue; a play request starts a sequence that walks the
 * queue through DoGoToLevel and then runs the callback. DoGoToLevel also records the level it
 * moves to, and showing or closing the panel brings the list back to that one. Pictures have to be
 * set after the system, because taking a system renumbers the cards and empties their pictures.
 */
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SnapScrollView.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualUnlockElementImage.h"
#include "game/ui/UiTweens.h"

namespace tide {
namespace {
constexpr float kInstantSeconds = 0.01f;
}

void VisualScrollRectLevelElementUnlocker::awake() {
    unlockImages.clear();
    for (VisualUnlockElementImage* card : gameObject().getComponentsInChildren<VisualUnlockElementImage>(true))
        unlockImages.emplace_back(card);
    numberCards();
    if (levelingSystem) SetLevelingSystem(levelingSystem.get());
}

void VisualScrollRectLevelElementUnlocker::start() {
    if (shown_) return;  // shown before its first frame: stays shown
    if (tw::ui::CanvasGroup* root = canvasRoot.get()) {
        root->alpha = 0.0f;
        root->blocksRaycasts = false;
        root->interactable = false;
    }
}

void VisualScrollRectLevelElementUnlocker::onDestroy() { listen(false); }

void VisualScrollRectLevelElementUnlocker::numberCards() {
    for (size_t i = 0; i < unlockImages.size(); ++i)
        if (VisualUnlockElementImage* card = unlockImages[i].get()) card->SetInfo(nullptr, int(i) + 1);
}

// The flag keeps the handler from being added twice. Adding and removing both act on the current
// `levelingSystem`.
void VisualScrollRectLevelElementUnlocker::listen(bool on) {
    if (listening_ == on) return;
    listening_ = on;
    LevelingSystem* system = levelingSystem.get();
    if (!system) return;
    if (on)
        system->onNewLevelReached.add(this, &VisualScrollRectLevelElementUnlocker::AddToAnimationBuffer);
    else
        system->onNewLevelReached.remove(this, &VisualScrollRectLevelElementUnlocker::AddToAnimationBuffer);
}

void VisualScrollRectLevelElementUnlocker::SetLevelingSystem(LevelingSystem* system) {
    if (listening_) {
        unlockBuffer.clear();
        // Must come before the reference changes, or the handler would stay on the old system.
        listen(false);
    }
    levelingSystem = system;
    CoverLockedCards();
    if (!system) return;
    listen(true);
    lastSetHarbourLevel = system->currentHarbourLevel;
    RefreshUI();
    numberCards();
}

void VisualScrollRectLevelElementUnlocker::SetUnlockImages(const std::vector<std::shared_ptr<tw::Texture>>& previewImages) {
    for (size_t i = 0; i < previewImages.size() && i < unlockImages.size(); ++i)
        if (VisualUnlockElementImage* card = unlockImages[i].get()) card->SetInfo(previewImages[i], int(i) + 1);
}

void VisualScrollRectLevelElementUnlocker::SetUnlockTitles(const std::vector<std::string>& titles) {
    for (size_t i = 0; i < titles.size() && i < unlockImages.size(); ++i)
        if (VisualUnlockElementImage* card = unlockImages[i].get()) card->SetTitle(titles[i]);
}

// With the system at level 3, the card at index 2 (level 3) is open and the one at index 3 is
// covered.
void VisualScrollRectLevelElementUnlocker::CoverLockedCards() {
    const int level = levelingSystem ? levelingSystem->currentHarbourLevel : 0;
    for (size_t i = 0; i < unlockImages.size(); ++i)
        if (VisualUnlockElementImage* card = unlockImages[i].get()) card->SetLocked(int(i) + 1 > level);
}

void VisualScrollRectLevelElementUnlocker::RefreshUI() {
    // Recorded here as well, because DoGoToLevel returns before recording while the panel is
    // switched off; DoShow then opens on this value.
    if (LevelingSystem* system = levelingSystem.get()) lastSetHarbourLevel = system->currentHarbourLevel;
    DoGoToLevel(lastSetHarbourLevel, true);
    unlockBuffer.clear();
}

void VisualScrollRectLevelElementUnlocker::AddToAnimationBuffer(int level) { unlockBuffer.push_back(level); }

void VisualScrollRectLevelElementUnlocker::DoGoToLevel(int level, bool instant) {
    if (!gameObject().activeInHierarchy()) return;
    lastSetHarbourLevel = level;
    tw::ui::SnapScrollView* list = ch.get();
    if (!list) return;
    // Levels count from 1 and pages from 0: level 3 is page 2.
    list->goToPage(level - 1, list->jump, instant ? kInstantSeconds : list->glideTime);
}

void VisualScrollRectLevelElementUnlocker::DoShow() {
    shown_ = true;
    CoverLockedCards();  // the levels a delivery reached show unlocked
    gameObject().setActive(true);
    // The list was switched off while the level changed: it opens on the level it rests on.
    if (tw::ui::SnapScrollView* list = ch.get(); list && lastSetHarbourLevel > 0)
        list->goToPage(lastSetHarbourLevel - 1, true, 0.0f);
    tw::ui::CanvasGroup* root = canvasRoot.get();
    if (!root) return;
    root->blocksRaycasts = true;
    root->interactable = true;
    // A hide's fade still running would otherwise end by switching the panel off again.
    fade_.kill();
    fade_ = uitween::fadeAlpha(*root, 0.0f, 1.0f, animationTime);
}

void VisualScrollRectLevelElementUnlocker::DoHide() {
    shown_ = false;
    tw::ui::CanvasGroup* root = canvasRoot.get();
    auto finish = [this] {
        if (onComplete) onComplete();
        gameObject().setActive(false);
    };
    if (!root) {
        finish();
        return;
    }
    root->blocksRaycasts = false;
    root->interactable = false;
    fade_.kill();
    fade_ = uitween::fadeAlpha(*root, 1.0f, 0.0f, animationTime).onComplete(finish);
}

// The glide needs the panel still active, which holds during the fade; without a `canvasRoot`
// DoHide switches it off at once and the glide is skipped. `onClose` does not wait for the fade.
void VisualScrollRectLevelElementUnlocker::DoClose() {
    DoHide();
    DoGoToLevel(lastSetHarbourLevel, false);
    if (onClose) onClose();
}

// A new request replaces the callback of a running play and starts over from the front of the
// queue, which is emptied only when a play ends.
void VisualScrollRectLevelElementUnlocker::DoPlayUnlockBuffer(std::function<void()> _onComplete) {
    if (!levelingSystem) tw::Log::warning("No subscribed levelingSystem. Cannot collect leveling data", this);
    onComplete = std::move(_onComplete);
    stopSequence(playback_);
    playback_ = startSequence(PlayCards());
}

tw::Sequence VisualScrollRectLevelElementUnlocker::PlayCards() {
    co_await tw::waitSeconds(tuning.cardStartWaitSeconds);
    // Levels reached while playing join the end of the list.
    for (size_t i = 0; i < unlockBuffer.size(); ++i) {
        DoGoToLevel(unlockBuffer[i], false);
        co_await tw::waitSeconds(tuning.cardWaitSeconds);
    }
    unlockBuffer.clear();
    playback_ = {};
    if (onComplete) onComplete();
}

}  // namespace tide
