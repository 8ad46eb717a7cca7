#include "game/progression/VisualElementUnlocker.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCamera.h"
#include "game/progression/LevelingSaver.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualUnlockElement.h"

namespace tide {

void VisualElementUnlocker::start() {
    unlockElements.clear();
    for (VisualUnlockElement* e : gameObject().getComponentsInChildren<VisualUnlockElement>(true)) {
        e->riseSeconds = tuning.riseSeconds;
        unlockElements.emplace_back(e);
        if (e->visualObject) e->visualObject->setActive(false);
    }
    const int level = levelingSaver ? levelingSaver->GetPortSaveDataCurrentPort().level : 0;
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
    if (onComplete) waiting_.push_back(std::move(onComplete));
    if (playing_) return;  // the running play takes the queue and the callback along
    if (unlockBuffer.empty()) {
        finishPlaying();
        return;
    }
    playing_ = true;
    play_ = startSequence(PlayUnlockBuffer());
    if (!play_) playing_ = false;  // an inactive unlocker plays nothing; the queue waits
}

void VisualElementUnlocker::finishPlaying() {
    playing_ = false;
    play_ = {};
    if (captionPanel) captionPanel->setActive(false);
    auto calls = std::move(waiting_);
    waiting_.clear();
    for (auto& call : calls) call();
}

std::string VisualElementUnlocker::captionFor(int index, const std::string& piece) const {
    // "containerStack" reads "Container stack".
    std::string words;
    for (char c : piece) {
        if (std::isupper(static_cast<unsigned char>(c)) && !words.empty()) {
            words += ' ';
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            words += words.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
    }
    std::string text = captionPattern;
    auto fill = [&text](const std::string& token, const std::string& value) {
        if (const size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    };
    fill("{level}", std::to_string(index + 1));
    fill("{piece}", words);
    return text;
}

void VisualElementUnlocker::showCaption(int index) {
    VisualUnlockElement* target = element(index);
    const bool shown = captionPanel && target && target->visualObject;
    if (captionPanel) captionPanel->setActive(shown);
    if (shown && captionText) captionText->setText(captionFor(index, target->visualObject->name()));
}

tw::Sequence VisualElementUnlocker::PlayUnlockBuffer() {
    // The play is this component's sequence and stops with it. Its waits read only what the
    // unlocker and its elements hold (through Refs), so nothing of it outlives them.
    while (!unlockBuffer.empty()) {
        const int index = unlockBuffer.front();
        unlockBuffer.pop_front();
        VisualUnlockElement* target = element(index);  // levels beyond the elements unlock nothing
        showCaption(index);
        // Only a camera that exists: asking the accessor would make one.
        if (GameCamera* camera = engine().findObjectOfType<GameCamera>(); camera && target)
            camera->f_FocusOnCameraStandPoint(target->cameraStandpoint.get());
        co_await tw::waitSeconds(tuning.cameraWaitSeconds);
        if ((target = element(index))) {
            target->DoUnlockElement({});
            // Until it stands, or stops rising without standing (hidden, gone).
            co_await tw::waitUntil([this, index] {
                VisualUnlockElement* e = element(index);
                return !e || !e->isRising();
            });
        }
        co_await tw::waitRealSeconds(tuning.pauseAfterRiseSeconds);
    }
    finishPlaying();
}

void VisualElementUnlocker::onDisable() {
    // The play stops with it, without its callbacks; they run at the end of the next play.
    if (play_) stopSequence(play_);
    play_ = {};
    playing_ = false;
}

}  // namespace tide
