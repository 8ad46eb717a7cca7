#pragma once
// The two timed popups on canvases of their own over the game: the review prompt (layout
// "ui/ReviewAppPopup" with its three question pages "ui/ReviewAppEntry", "ui/ReviewAppLike" and
// "ui/ReviewAppDontLike") and the prompt to allow reminders ("ui/NotificationsPopup"). Both
// start hidden; the popup manager shows them.
namespace tw {
class Engine;
}

namespace tide {

class PopupManager;
class ReminderNotification;

/// Builds both popups and hands them to `manager`; `reminders` is what allowing schedules.
void buildPopupScreens(tw::Engine& engine, PopupManager& manager, ReminderNotification* reminders);

}  // namespace tide
