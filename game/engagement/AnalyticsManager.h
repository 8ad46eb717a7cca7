#pragma once
// Turns game events into named analytics events: ship purchases and upgrades from the shop, the
// tutorial's end, each delivered container (called by the container) and rewarded videos. Each
// event's parameters are added in a fixed order; the events go to the platform's analytics
// service, which on the desktop keeps them in a file of the save directory.
#include <string>

#include "game/core/Singleton.h"
#include "game/port/DeliveryListener.h"

namespace tide {

class AdManager;
class Shop;
class TutorialManager;

class AnalyticsManager : public Singleton<AnalyticsManager>, public DeliveryListener {
public:
    // Set by the scene; the ones left unset are looked up when the manager starts.
    tw::Ref<Shop> shop;
    tw::Ref<TutorialManager> tutorialManager;
    tw::Ref<AdManager> admanager;

    void start() override;
    void onDestroy() override;

    void OnPurchaseShip(const std::string& _shipId, int _money);
    void OnUpgradeShip(const std::string& _shipId, const std::string& _stat, int _newLevel, int _money);
    void OnCompleteTutorial(int _timeSecondsNeeded);
    void OnCargoItemDelivery(int _earnings, int _totalMoney) override;
    void OnWatchRewardAd(const std::string& _reason, int _earnings, int _money);
};

}  // namespace tide
