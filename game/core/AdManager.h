#pragma once
// Between the game and the rewarded-video service. A reward button asks with RequestRewardAd:
// its handler waits on onShouldReward until a video ends skipped or finished, and that video
// pays every waiting handler exactly once, however often its button was pressed meanwhile. A
// failed video pays nothing and the handlers go on waiting. Also counts the seconds since the
// last advertisement in the save record.
#include <string>

#include "engine/core/Event.h"
#include "engine/persist/JsonRecord.h"
#include "engine/services/RewardedVideoService.h"
#include "game/core/Singleton.h"

namespace tw::Resources {
class RecordCheck;
}

namespace tide {

class CounterSeconds;

/// The advertising settings of the build (data asset "settings/Advertising").
struct AdvertisingSettings {
    static constexpr const char* assetPath = "settings/Advertising";
    std::string gameId;
};
TW_JSON_RECORD(AdvertisingSettings, gameId)

/// A game id for the video service.
void checkRecord(AdvertisingSettings& settings, tw::Resources::RecordCheck& check);

class AdManager : public Singleton<AdManager>, public tw::RewardedVideoListener {
public:
    static constexpr const char* rewardAdPlacementID = "rewardedVideo";

    /// Raised when a rewarded video has ended so that it earns its reward. The handlers waiting
    /// at that moment leave it as it is raised; one added meanwhile waits for the next video.
    tw::Event<> onShouldReward;
    /// Raised by reward handlers to report a reward (reason, earnings, money left).
    tw::Event<const std::string&, int, int> onWatchedRewardAd;

    AdvertisingSettings settings;
    /// On exactly in debug builds.
    bool testMode =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    void start() override;
    void Initialize();
    /// Shows the rewarded video; while the service is still initialising it shows once ready.
    void ShowRewardAd();
    /// A reward button's request: `reward` waits on onShouldReward (once, however often this is
    /// asked before a video pays it), then the video shows.
    void RequestRewardAd(const tw::Handler<>& reward);
    /// Withdraws a waiting request, e.g. when its owner goes away.
    void CancelRewardAd(const tw::Handler<>& reward);
    /// Cancels a running counter, then adds one to adTimePassed every second.
    void StartAdTimer();
    void Tick();
    void HandleMetaDataAfterWatchRewardAd(const std::string& reason, int earnings, int moneyLeft);

    void onVideoReady(const std::string& placementId) override;
    void onVideoError(const std::string& message) override;
    void onVideoStarted(const std::string& placementId) override;
    void onVideoFinished(const std::string& placementId, tw::ShowResult result) override;

    void onDestroy() override;

private:
    tw::Ref<CounterSeconds> adTimer_;
};

}  // namespace tide
