#pragma once
// Keeps reminder notifications scheduled while the player allows them, moved on at every start
// and every return to the game: in the small hours one for 19:15 that day, otherwise one a day,
// three days and ten days from now. The times follow the local clock (tw::Clocks).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/persist/JsonRecord.h"
#include "engine/services/NotificationService.h"

namespace tide {

/// The reminders' channel and words (data asset "settings/Reminders").
struct ReminderTexts {
    static constexpr const char* assetPath = "settings/Reminders";
    std::string channelId = "_reminders";
    std::string channelName = "Reminder";
    std::string channelDescription = "Reminders";
    std::string title = "Cargo waiting for you";
    std::string body = "Captain, you have got cargo waiting to be delivered by you!";
    std::string smallIcon = "remindersmall";
    std::string largeIcon = "reminderlarge";
};
TW_JSON_RECORD(ReminderTexts, channelId, channelName, channelDescription, title, body, smallIcon, largeIcon)

class ReminderNotification : public tw::Component {
public:
    /// The local notification service; the platform's one unless set.
    tw::NotificationService* notificationManager = nullptr;
    ReminderTexts texts;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

    void Initialize();
    void ScheduleNotifications();
    std::vector<tw::NotificationChannel> GetChannels() const;
    void SetReminderNotification(int64_t notificationTime, int id);
    /// 19:15:00 local time today, or tomorrow from 20:00 on, as a UTC moment. Its argument is
    /// not used: it reads the clock.
    static int64_t GetSevenPmTime(int64_t dateTime);
    /// Between 1:00 and 6:59.
    static bool isAtMidNight(int hour) { return hour > 0 && hour < 7; }

private:
    tw::NotificationService& service();
};

}  // namespace tide
