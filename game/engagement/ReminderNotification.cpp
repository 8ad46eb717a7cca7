/*
 * Schedules the reminders while the save allows them. Initialize loads the save, sets up the
 * notification service if needed and calls ScheduleNotifications, which picks the times.
 * SetReminderNotification replaces whatever has the same id, so repeated calls move a reminder
 * instead of adding another. The texts must be loaded in awake before start runs Initialize.
 */
#include "game/engagement/ReminderNotification.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/LocalClock.h"
#include "game/core/GameState.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {
constexpr int64_t kDay = 24 * 3600;  // s
}

void ReminderNotification::awake() { texts = AssetRecords::get().record<ReminderTexts>(); }

void ReminderNotification::start() { Initialize(); }

void ReminderNotification::onApplicationPause(bool paused) {
    if (!paused) Initialize();  // back from the background: the reminders move on
}

tw::NotificationService& ReminderNotification::service() {
    return notificationManager ? *notificationManager : tw::Notifications::service();
}

std::vector<tw::NotificationChannel> ReminderNotification::GetChannels() const {
    return {{texts.channelId, texts.channelName, texts.channelDescription}};
}

void ReminderNotification::Initialize() {
    GameState* state = GameState::instance();
    if (!state) return;
    state->LoadData();
    if (!state->data().notificationsAllowed) return;
    tw::NotificationService& notifications = service();
    if (!notifications.isInitialized()) {
        notifications.initialize(GetChannels());
        // Clears all pending notifications only when the service was not yet initialized; on later
        // calls they are replaced id by id.
        notifications.cancelAllPending();
    }
    ScheduleNotifications();
}

void ReminderNotification::ScheduleNotifications() {
    const tw::LocalClock& clock = tw::Clocks::local();
    const int64_t now = clock.nowUtc();
    // A whole-day offset from 03:10 would land in the small hours again, so this case sets a
    // single reminder for 19:15 instead.
    if (isAtMidNight(clock.toLocal(now).hour)) {
        SetReminderNotification(GetSevenPmTime(now), 1);
        return;
    }
    // Offsets are multiples of 86400 s, so a reminder comes at the time of day this ran, shifted
    // if the local clocks change in between.
    SetReminderNotification(now + 1 * kDay, 1);
    SetReminderNotification(now + 3 * kDay, 2);
    SetReminderNotification(now + 10 * kDay, 3);
}

void ReminderNotification::SetReminderNotification(int64_t notificationTime, int id) {
    tw::NotificationService& notifications = service();
    // One with this id may still be waiting or already be on display, so both are cleared before
    // the new one is made.
    notifications.cancelPending(id);
    notifications.dismissShown(id);
    std::optional<tw::Notification> made = notifications.createNotification();
    if (!made) {
        tw::Log::error("Failed to create a new notification", this);
        return;
    }
    tw::Notification& n = *made;
    n.id = id;
    n.title = texts.title;
    n.body = texts.body;
    n.group = texts.channelId;
    n.deliveryUtc = notificationTime;
    n.smallIcon = texts.smallIcon;
    n.largeIcon = texts.largeIcon;
    notifications.schedule(n);
}

int64_t ReminderNotification::GetSevenPmTime(int64_t) {
    const tw::LocalClock& clock = tw::Clocks::local();
    tw::CivilTime today = clock.localNow();
    tw::CivilTime at = today;
    if (today.hour >= 20) {
        // The next calendar day, whatever its length in a zone that changes its clocks.
        tw::CivilTime next = tw::civil::fromSeconds(
            (tw::civil::daysFromDate(today.year, today.month, today.day) + 1) * kDay);
        // Year and month are copied along with the day because the next day may cross into both:
        // 20:05 on 31 December gives 19:15 on 1 January.
        at.year = next.year;
        at.month = next.month;
        at.day = next.day;
    }
    at.hour = 19;
    at.minute = 15;
    at.second = 0;
    return clock.fromLocal(at);
}

}  // namespace tide
