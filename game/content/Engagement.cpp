/*
 * Adds the managers for crash reports, analytics, popups and reminders, and later connects them to
 * the shop, tutorial and order summary. The two halves run at different times, because the
 * managers go in first while their targets appear only as the screens are built.
 */
#include "game/content/Engagement.h"

#include "engine/core/Engine.h"
#include "game/engagement/AnalyticsManager.h"
#include "game/engagement/InitializeCrashReports.h"
#include "game/engagement/PopupManager.h"
#include "game/engagement/ReminderNotification.h"
#include "game/summary/OrderSummary.h"
#include "game/shop/Shop.h"
#include "game/tutorial/TutorialManager.h"

namespace tide {
namespace {

/// The first T on any object of the scene being built (it may not be active yet).
template <class T>
T* componentAnyway(tw::Engine& engine) {
    // Walks the engine's object list instead of the active scene, and passes over objects already
    // marked for destruction.
    for (auto& object : engine.objects())
        if (object && !object->isDestroyPending())
            if (T* component = object->getComponent<T>()) return component;
    return nullptr;
}

}  // namespace

void addEngagementManagers(tw::GameObject& managers) {
    managers.addComponent<InitializeCrashReports>();
    managers.addComponent<AnalyticsManager>();
    managers.addComponent<PopupManager>();
    managers.addComponent<ReminderNotification>();
}

void buildEngagement(tw::Engine& engine, Shop* shop) {
    if (auto* analytics = componentAnyway<AnalyticsManager>(engine)) {
        analytics->shop = shop;
        analytics->tutorialManager = componentAnyway<TutorialManager>(engine);
    }
    // The summary may be null here when no object carries one.
    if (auto* popups = componentAnyway<PopupManager>(engine)) popups->ordersummaryScreen = componentAnyway<OrderSummary>(engine);
}

}  // namespace tide
