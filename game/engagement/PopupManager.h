#pragma once
// Now and then, when a delivery summary closes, one popup chosen at random: the review prompt or
// the prompt to allow reminders. The popup timer counts seconds of play (saved with the next
// save); a popup may show once it has passed showRandomPopupEveryXSeconds, and showing one sets
// it back to 0. Popups switched off for good, or no longer needed, are left out for the rest of
// the run; when none is left the timer stops for the run.
#include <vector>

#include "game/core/Singleton.h"

namespace tide {

class CounterSeconds;
class NotificationsPopup;
class OrderSummary;
class ReviewAppPopup;

class PopupManager : public Singleton<PopupManager> {
public:
    // Set by the scene.
    tw::Ref<ReviewAppPopup> reviewAppPopup;
    tw::Ref<NotificationsPopup> notificationsPopup;
    tw::Ref<OrderSummary> ordersummaryScreen;

    int showRandomPopupEveryXSeconds = 600;
    /// Popup slots: 0 holds none, 1 the review popup, 2 the notifications popup.
    int popupAmount = 3;
    /// Slots left out for the rest of the run.
    std::vector<int> randomNumbersTried;

    void start() override;
    void onDestroy() override;

    /// Cancels a running timer, then counts a second every second, the first one second from now.
    void StartPopupTimer();
    void Tick();
    /// Shows a random popup once the timer has passed the interval.
    void TryTriggerRandomPopup();
    void ShowRandomPopup();
    void ResetPopupTimer();
    /// One of the `max` integers from `min` not in `exludeNumbers`, drawn uniformly; -1 when
    /// none is left.
    static int RollRandomButExcludeTriedNumbers(int min, int max, const std::vector<int>& exludeNumbers);

    bool timerStopped() const { return timerStopped_; }

private:
    tw::Ref<CounterSeconds> popupTimer_;
    bool timerStopped_ = false;
};

}  // namespace tide
