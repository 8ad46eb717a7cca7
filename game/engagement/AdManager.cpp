/*
 * Connects the rewarded-video service to the game: it registers as the listener, starts the
 * service, shows the video and turns its outcome into a reward event. A separate repeating timer
 * counts seconds in the saved data, and a skipped or finished video sets that count back to zero.
 * Reward handlers must be subscribed before the video ends, since the event is raised at that
 * moment.
 */
#include "game/engagement/AdManager.h"

#include "engine/resources/Resources.h"
#include "game/core/GameState.h"
#include "game/util/Logger.h"

namespace tide {
namespace {
constexpr const char* kAdTimer = "Tick";
}

void AdManager::start() {
    // A gameId already set on the component wins over the data asset.
    if (settings.gameId.empty()) tw::Resources::loadRecord(AdvertisingSettings::assetPath, settings);
    tw::RewardedVideoService::get().setListener(this);
    Initialize();
}

void AdManager::onDestroy() {
    if (auto* service = engine().findObjectOfType<tw::RewardedVideoService>()) service->setListener(nullptr);
    Singleton<AdManager>::onDestroy();
}

void AdManager::Initialize() { tw::RewardedVideoService::get().initialize(settings.gameId, testMode); }

void AdManager::ShowRewardAd() {
    auto& service = tw::RewardedVideoService::get();
    service.setListener(this);
    if (!service.isInitialized()) Initialize();
    service.show(rewardAdPlacementID);
}

void AdManager::StartAdTimer() {
    // Keeps a repeated call from counting twice a second.
    cancelInvoke(kAdTimer);
    invokeRepeating(kAdTimer, [this] { Tick(); }, 1.0f, 1.0f);
}

void AdManager::Tick() {
    // Changes memory only; the count is written with the next SaveGame.
    if (auto* state = GameState::instance()) state->data().adTimePassed += 1;
}

void AdManager::HandleMetaDataAfterWatchRewardAd(const std::string& reason, int earnings, int moneyLeft) {
    onWatchedRewardAd.raise(reason, earnings, moneyLeft);
}

void AdManager::onVideoReady(const std::string& placementId) {
    Logger::Log("Rewarded video ready: " + placementId, 2, &gameObject());
}

void AdManager::onVideoError(const std::string& message) { tw::Log::log("Advertisement error: " + message); }

void AdManager::onVideoStarted(const std::string& placementId) {
    Logger::Log("Rewarded video started: " + placementId, 2, &gameObject());
}

void AdManager::onVideoFinished(const std::string& placementId, tw::ShowResult result) {
    GameState* state = GameState::instance();
    if (result == tw::ShowResult::Skipped || result == tw::ShowResult::Finished) {
        // Raised before the save below, so what handlers change in the game state is stored with
        // it.
        if (placementId == rewardAdPlacementID) onShouldReward.raise();
        if (state) state->data().adTimePassed = 0;
    } else {
        tw::Log::warning("The ad did not finish due to an error.");
    }
    if (state) state->SaveGame();
}

}  // namespace tide
