/*
 * Passes reward requests to the video service and pays them when it reports back. A request files
 * its handler and then asks for the video; the service answers through the listener methods, and
 * onVideoFinished decides whether the waiting handlers are paid. Alongside this, a counter adds up
 * seconds in the save data, and a video that ends without failing sets them back to zero.
 */
#include "game/core/AdManager.h"
#include "engine/resources/Resources.h"

#include "engine/resources/Resources.h"
#include "game/core/GameState.h"
#include "game/util/CounterSeconds.h"
#include "game/util/Logger.h"
#include "game/core/AssetRecords.h"

namespace tide {

void AdManager::start() {
    // Settings filled in before start are kept; the record is read only when the game id is empty.
    if (settings.gameId.empty()) settings = AssetRecords::get().record<AdvertisingSettings>();
    tw::RewardedVideoService::get().setListener(this);
    Initialize();
}

void AdManager::onDestroy() {
    // The service may already be gone at teardown, hence the lookup and the null check. If it
    // remains, it must not keep a pointer to this destroyed listener.
    if (auto* service = engine().findObjectOfType<tw::RewardedVideoService>()) service->setListener(nullptr);
    Singleton<AdManager>::onDestroy();
}

void AdManager::Initialize() { tw::RewardedVideoService::get().initialize(settings.gameId, testMode); }

void AdManager::ShowRewardAd() {
    auto& service = tw::RewardedVideoService::get();
    service.setListener(this);
    if (!service.isInitialized()) Initialize();
    // Neither ready nor on the way after the attempt above means no callback will come, so the
    // failure is reported from here.
    if (!service.isInitialized() && !service.isInitializing()) {
        // The service refused to start (its error is logged): this video fails.
        onVideoFinished(rewardAdPlacementID, tw::ShowResult::Failed);
        return;
    }
    service.show(rewardAdPlacementID);  // waits for the initialisation if it is still running
}

void AdManager::RequestRewardAd(const tw::Handler<>& reward) {
    CancelRewardAd(reward);  // a second press re-files the same request instead of adding one
    // Filed before the video is asked for, so the handler is already waiting whenever the result
    // arrives.
    onShouldReward.add(reward);
    ShowRewardAd();
}

void AdManager::CancelRewardAd(const tw::Handler<>& reward) {
    // Removes until the count stops shrinking. With one copy among three handlers, the count goes
    // from 3 to 2, the next pass leaves it at 2, and the loop ends. Starting at size plus one
    // guarantees a first pass, and an unknown handler changes nothing.
    for (size_t before = onShouldReward.size() + 1; onShouldReward.size() < before;) {
        before = onShouldReward.size();
        onShouldReward.remove(reward);
    }
}

void AdManager::StartAdTimer() {
    // The counter is created and subscribed once; later calls only restart it, so a second is
    // never counted twice.
    if (!adTimer_) {
        tw::GameObject& holder = engine().createObject("Ad timer", &transform());
        adTimer_ = &holder.addComponent<CounterSeconds>();
        adTimer_->onTick.add(this, &AdManager::Tick);
    }
    adTimer_->StartTimer();
}

void AdManager::Tick() {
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
        if (placementId == rewardAdPlacementID) {
            // This video pays the handlers waiting now, each once; they leave before they run.
            tw::Event<> waiting = std::move(onShouldReward);
            // A moved-from event has no promised content, so it is emptied explicitly. A handler
            // that asks for another video while being paid then lands in this fresh list and is
            // not run in the same round.
            onShouldReward.clear();
            waiting.raise();
        }
        // Reset for any placement that ends this way, while the payout above is tied to the reward
        // placement.
        if (state) state->data().adTimePassed = 0;
    } else {
        tw::Log::warning("The ad did not finish due to an error.");
    }
    // Comes after the handlers have run, so what they changed in the state is saved too; a failed
    // video also saves.
    if (state) state->SaveGame();
}

void checkRecord(AdvertisingSettings& settings, tw::Resources::RecordCheck& check) {
    if (settings.gameId.empty()) check.fault("gameId", "is empty; the videos cannot start without one");
}

}  // namespace tide
