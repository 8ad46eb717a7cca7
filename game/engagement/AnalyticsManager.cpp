/*
 * Subscribes to the shop, the tutorial and the ad manager and forwards their events as named sets
 * of parameters. The handlers share one path: log a line, fill a fresh parameter set, pass it to
 * record. Deliveries have no subscription here; they arrive through the DeliveryListener
 * interface. The handlers keep no state between calls, and what start subscribes onDestroy removes
 * again.
 */
#include "game/engagement/AnalyticsManager.h"

#include "engine/services/AnalyticsService.h"
#include "game/core/AdManager.h"
#include "game/shop/Shop.h"
#include "game/tutorial/TutorialManager.h"
#include "game/util/Logger.h"

namespace tide {
namespace {

void record(const char* name, const tw::AnalyticsParams& params) { tw::Analytics::service().recordEvent(name, params); }

}  // namespace

void AnalyticsManager::start() {
    if (!shop) shop = engine().findObjectOfType<Shop>();
    if (!tutorialManager) tutorialManager = engine().findObjectOfType<TutorialManager>();
    // Unlike the two searches above, instance() creates an ad manager when the scenes have none,
    // so this stays null only without an engine or once the manager is destroyed or the game
    // quits.
    if (!admanager) admanager = AdManager::instance();
    // A missing source is skipped, and its events are then not recorded.
    if (shop) {
        shop->onPurchaseShip.add(this, &AnalyticsManager::OnPurchaseShip);
        shop->onUpgradeShip.add(this, &AnalyticsManager::OnUpgradeShip);
    }
    if (tutorialManager) tutorialManager->onCompleteTutorial.add(this, &AnalyticsManager::OnCompleteTutorial);
    if (admanager) admanager->onWatchedRewardAd.add(this, &AnalyticsManager::OnWatchRewardAd);
}

void AnalyticsManager::onDestroy() {
    // Only the sources still there: none of them is made anew for this.
    if (shop) {
        shop->onPurchaseShip.remove(this, &AnalyticsManager::OnPurchaseShip);
        shop->onUpgradeShip.remove(this, &AnalyticsManager::OnUpgradeShip);
    }
    if (tutorialManager) tutorialManager->onCompleteTutorial.remove(this, &AnalyticsManager::OnCompleteTutorial);
    if (admanager) admanager->onWatchedRewardAd.remove(this, &AnalyticsManager::OnWatchRewardAd);
    // The base call marks the instance as gone, so instance() answers null until another scene is
    // loaded.
    Singleton<AnalyticsManager>::onDestroy();
}

void AnalyticsManager::OnPurchaseShip(const std::string& _shipId, int _money) {
    Logger::Log("Analytics: Purchase ship", 2, &gameObject());
    tw::AnalyticsParams params;
    params["shipId"] = _shipId;
    params["money"] = _money;
    record("onPurchaseShip", params);
}

void AnalyticsManager::OnUpgradeShip(const std::string& _shipId, const std::string& _stat, int _newLevel, int _money) {
    Logger::Log("Analytics: Upgrade ship", 2, &gameObject());
    tw::AnalyticsParams params;
    params["shipId"] = _shipId;
    params["stat"] = _stat;
    params["newLevel"] = _newLevel;
    params["money"] = _money;
    record("onUpgradeShip", params);
}

void AnalyticsManager::OnCompleteTutorial(int _timeSecondsNeeded) {
    Logger::Log("Analytics: Complete tutorial", 2, &gameObject());
    tw::AnalyticsParams params;
    params["timeSecondsNeeded"] = _timeSecondsNeeded;
    record("onCompleteTutorial", params);
}

void AnalyticsManager::OnCargoItemDelivery(int _earnings, int _totalMoney) {
    Logger::Log("Analytics: Cargo item Delivery", 2, &gameObject());
    tw::AnalyticsParams params;
    params["earnings"] = _earnings;
    params["money"] = _totalMoney;
    record("onDeliverCargoItem", params);
}

// Arrives by way of AdManager::HandleMetaDataAfterWatchRewardAd: a call with a reason, 50 and 300
// is recorded as earnings 50 and money 300.
void AnalyticsManager::OnWatchRewardAd(const std::string& _reason, int _earnings, int _money) {
    tw::Log::log("Analytics: Reward ad");
    tw::AnalyticsParams params;
    params["earnings"] = _earnings;
    params["reason"] = _reason;
    params["money"] = _money;
    record("onWatchRewardAd", params);
}

}  // namespace tide
