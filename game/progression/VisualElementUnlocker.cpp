/*
 * Keeps a port's elements in step with its level. Levels announced by the leveling system become
 * element indices in a queue, and playing that queue is a loop of two methods: DoPlayUnlockBuffer
 * takes one index and starts PlayUnlock, which calls DoPlayUnlockBuffer again when it is done. The
 * completion callback travels along this chain and is called once the queue is empty.
 */
#include "game/progression/VisualElementUnlocker.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/GameCamera.h"
#include "game/progression/LevelingSaver.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualUnlockElement.h"

namespace tide {

void VisualElementUnlocker::awake() {
    unlockElements.clear();
    for (VisualUnlockElement* e : gameObject().getComponentsInChildren<VisualUnlockElement>(true)) {
        // The rise length comes from the shared tuning and must be in place before the loop
        // further down starts a rise.
        e->riseSeconds = tuning.riseSeconds;
        unlockElements.emplace_back(e);
        if (e->visualObject) e->visualObject->setActive(false);
    }
    const int level = levelingSaver ? levelingSaver->GetPortSaveDataCurrentPort().level : 0;
    // A saved level of 3 raises elements 0, 1 and 2; a level beyond the last element is cut off by
    // the size check.
    for (int i = 0; i < level && i < int(unlockElements.size()); ++i) unlockElements[i]->DoUnlockElement({});
    if (levelingSystem) {
        levelingSystem->onNewLevelReached.add(this, &VisualElementUnlocker::OnNewLevelReached);
        listening_ = true;
    }
}

void VisualElementUnlocker::onDestroy() {
    if (listening_ && levelingSystem) levelingSystem->onNewLevelReached.remove(this, &VisualElementUnlocker::OnNewLevelReached);
    listening_ = false;
}

void VisualElementUnlocker::OnNewLevelReached(int level) { unlockBuffer.push_back(level - 1); }

VisualUnlockElement* VisualElementUnlocker::element(int index) const {
    if (index < 0 || index >= int(unlockElements.size())) return nullptr;
    return unlockElements[index].get();
}

void VisualElementUnlocker::Refresh() {
    // Elements up to the current level are put in place below, so queued rises are dropped.
    unlockBuffer.clear();
    const int level = levelingSystem ? levelingSystem->currentHarbourLevel : 0;
    for (int i = 0; i < int(unlockElements.size()); ++i) {
        VisualUnlockElement* e = unlockElements[i].get();
        if (!e) continue;
        if (i < level)
            e->ShowElement();
        else
            e->HideElement();
    }
}

void VisualElementUnlocker::DoPlayUnlockBuffer(std::function<void()> onComplete) {
    if (!levelingSystem) tw::Log::warning("No subscribed levelingSystem. Cannot collect leveling data", this);
    if (unlockBuffer.empty()) {
        playing_ = false;
        if (onComplete) onComplete();
        return;
    }
    const int index = unlockBuffer.front();
    // Popped before the sequence starts, so the call at its end sees the next index.
    unlockBuffer.pop_front();
    startSequence(PlayUnlock(index, std::move(onComplete)));
}

tw::Sequence VisualElementUnlocker::PlayUnlock(int index, std::function<void()> onComplete) {
    playing_ = true;
    VisualUnlockElement* target = element(index);  // levels beyond the elements unlock nothing
    // Only a camera that exists: asking the accessor would make one.
    if (GameCamera* camera = engine().findObjectOfType<GameCamera>(); camera && target)
        camera->f_FocusOnCameraStandPoint(target->cameraStandpoint.get());
    co_await tw::waitSeconds(tuning.cameraWaitSeconds);
    // Looked up again because the element may have gone during the wait; the wait for the rise
    // also ends if it goes, so the queue does not hang on it.
    if ((target = element(index))) {
        auto risen = std::make_shared<bool>(false);  // outlives this sequence if it is stopped
        target->DoUnlockElement([risen] { *risen = true; });
        co_await tw::waitUntil([risen, this, index] { return *risen || !element(index); });
    }
    co_await tw::waitRealSeconds(tuning.pauseAfterRiseSeconds);
    DoPlayUnlockBuffer(std::move(onComplete));
}

}  // namespace tide
