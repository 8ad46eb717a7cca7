/*
 * Shows the reminder prompt unless the save says to stop, and records the player's answer. The
 * answers live in the GameState save, while the mark that the prompt was seen lives in the
 * preference store. Without a GameState the answers are not recorded, but the popup still closes.
 */
#include "game/engagement/NotificationsPopup.h"

#include "engine/core/Log.h"
#include "engine/persist/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/engagement/ReminderNotification.h"

namespace tide {

bool NotificationsPopup::GetIfUserAllowedNotifications() const {
    GameState* state = GameState::instance();
    return state && state->data().notificationsAllowed;
}

bool NotificationsPopup::GetIfUserDeniedpopup() const {
    GameState* state = GameState::instance();
    return state && state->data().dontshowNotificationsPopup;
}

void NotificationsPopup::DoShow() {
    if (GetIfUserDeniedpopup()) {
        tw::Log::warning("Not showing the notifications popup: the player switched it off. Check with "
                         "GetIfUserDeniedpopup() before opening this popup",
                         this);
        return;
    }
    Popup::DoShow();
    tw::PreferenceStore& prefs = tw::Preferences::store();
    // Read before it is set below: the first showing finds 0 and hides the toggle, the next finds
    // 1 and shows it.
    const bool seenBefore = prefs.getInt(PreferenceKeys::notificationPopupFirstTimeSeen, 0) == 1;
    if (dontShowAgainToggle) dontShowAgainToggle->gameObject().setActive(seenBefore);
    prefs.setInt(PreferenceKeys::notificationPopupFirstTimeSeen, 1);
}

void NotificationsPopup::DoAllowNotifications() {
    GameState* state = GameState::instance();
    if (state) {
        state->data().notificationsAllowed = true;
        state->SaveGame();
    }
    DoSetUserRememberNotShowPopupAgain();
    // Initialize schedules nothing unless notificationsAllowed is set, so the flag has to be
    // written before this call.
    if (reminderNotification) reminderNotification->Initialize();
    Popup::DoHide();
}

void NotificationsPopup::DoHide() {
    if (dontShowAgainToggle && dontShowAgainToggle->isOn()) DoSetUserRememberNotShowPopupAgain();
    Popup::DoHide();
}

void NotificationsPopup::DoSetUserRememberNotShowPopupAgain() {
    GameState* state = GameState::instance();
    if (!state) return;
    state->data().dontshowNotificationsPopup = true;
    state->SaveGame();
}

}  // namespace tide
