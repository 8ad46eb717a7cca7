#pragma once
// Between the game and the rewarded-video service. Callers subscribe their reward handler to
// onShouldReward and call ShowRewardAd; a video that ends skipped or finished raises it once.
// Also counts the seconds since the last advertisement in the save record.
#include <string>

#include "engine/core/Event.h"
#include "engine/persist/JsonRecord.h"
#include "engine/services/RewardedVideoService.h"
#include "game/core/Singleton.h"

namespace tide {

/// The advertising settings of the build (data asset "settings/Advertising").
struct AdvertisingSettings {
    static constexpr const char* assetPath = "settings/Advertising";
    std::string gameId;
};
TW_JSON_RECORD(AdvertisingSettings, gameId)

class AdManager : public Singleton<AdManager>, public tw::RewardedVideoListener {
public:
    static constexpr const char* rewardAdPlacementID = "rewardedVideo";

    /// Raised when a rewarded video has ended so that it earns its reward.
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
    void ShowRewardAd();
    /// Cancels a running counter, then adds one to adTimePassed every second.
    void StartAdTimer();
    void Tick();
    void HandleMetaDataAfterWatchRewardAd(const std::string& reason, int earnings, int moneyLeft);

    void onVideoReady(const std::string& placementId) override;
    void onVideoError(const std::string& message) override;
    void onVideoStarted(const std::string& placementId) override;
    void onVideoFinished(const std::string& placementId, tw::ShowResult result) override;

    void onDestroy() override;
};

}  // namespace tide
