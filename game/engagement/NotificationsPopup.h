#pragma once
// The prompt to allow reminder notifications. Allowing them schedules the reminders and
// switches the prompt off for good; from its second showing on it offers to stop asking.
#include "game/ui/Popup.h"

namespace tw::ui {
class Toggle;
}

namespace tide {

class ReminderNotification;

class NotificationsPopup : public Popup {
public:
    tw::Ref<tw::ui::Toggle> dontShowAgainToggle;
    tw::Ref<ReminderNotification> reminderNotification;

    void DoShow() override;
    void DoHide() override;
    /// The allow button.
    void DoAllowNotifications();
    void DoSetUserRememberNotShowPopupAgain();
    bool GetIfUserAllowedNotifications() const;
    bool GetIfUserDeniedpopup() const;
};

}  // namespace tide
