/*
 * Counts seconds of play and, when the order summary closes, may open a popup. Tick adds to
 * popupTimePassed in the save, and TryTriggerRandomPopup compares that count with the interval.
 * ShowRandomPopup then draws a slot; one that cannot be used goes into randomNumbersTried and the
 * draw is repeated.
 */
#include "game/engagement/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GameState.h"
#include "game/engagement/NotificationsPopup.h"
#include "game/engagement/ReviewAppPopup.h"
#include "game/summary/OrderSummary.h"
#include "game/util/CounterSeconds.h"

namespace tide {

void PopupManager::start() {
    StartPopupTimer();
    if (ordersummaryScreen) ordersummaryScreen->onCloseOrderSummary.add(this, &PopupManager::TryTriggerRandomPopup);
}

void PopupManager::onDestroy() {
    if (ordersummaryScreen) ordersummaryScreen->onCloseOrderSummary.remove(this, &PopupManager::TryTriggerRandomPopup);
    Singleton<PopupManager>::onDestroy();
}

void PopupManager::StartPopupTimer() {
    // The timer is made once and reused by later calls, so Tick is subscribed once and a second is
    // not counted twice.
    if (!popupTimer_) {
        tw::GameObject& holder = engine().createObject("Popup timer", &transform());
        popupTimer_ = &holder.addComponent<CounterSeconds>();
        popupTimer_->onTick.add(this, &PopupManager::Tick);
    }
    timerStopped_ = false;
    popupTimer_->StartTimer();
}

void PopupManager::Tick() {
    if (auto* state = GameState::instance()) state->data().popupTimePassed += 1;
}

void PopupManager::ResetPopupTimer() {
    if (auto* state = GameState::instance()) state->data().popupTimePassed = 0;
}

void PopupManager::TryTriggerRandomPopup() {
    GameState* state = GameState::instance();
    if (state && state->data().popupTimePassed > showRandomPopupEveryXSeconds) ShowRandomPopup();
}

void PopupManager::ShowRandomPopup() {
    GameState* state = GameState::instance();
    if (!state) return;
    const GameSaveData_v1& save = state->data();
    const int slot = RollRandomButExcludeTriedNumbers(0, popupAmount, randomNumbersTried);
    // The time is not reset here, so the check passes again and leads to a new draw. Each round
    // removes one slot, which ends the recursion: with slots 0, 1 and 2 all left out, the fourth
    // draw gives -1.
    auto leaveOut = [this](int r) {
        randomNumbersTried.push_back(r);
        TryTriggerRandomPopup();
    };
    switch (slot) {
        case -1:
            tw::Log::log("All popups were already shown");
            ResetPopupTimer();
            if (popupTimer_) popupTimer_->Pause();
            timerStopped_ = true;
            return;
        case 1:
            // Checked before DoShow, which would refuse a switched-off popup and leave the timer
            // reset with nothing shown.
            if (save.dontshowReviewPopupSet || !reviewAppPopup) return leaveOut(1);
            reviewAppPopup->DoShow();
            ResetPopupTimer();
            return;
        case 2:
            if (save.dontshowNotificationsPopup || save.notificationsAllowed || !notificationsPopup) return leaveOut(2);
            notificationsPopup->DoShow();
            ResetPopupTimer();
            return;
        default:  // slot 0, and any slot beyond the popups this game has
            return leaveOut(slot);
    }
}

int PopupManager::RollRandomButExcludeTriedNumbers(int min, int max, const std::vector<int>& exludeNumbers) {
    std::vector<int> candidates;
    // max is a count, not an upper bound: min 0 and max 3 give 0, 1 and 2, and excluding 0 and 2
    // leaves only 1.
    for (int n = min; n < min + max; ++n)
        if (std::find(exludeNumbers.begin(), exludeNumbers.end(), n) == exludeNumbers.end()) candidates.push_back(n);
    if (candidates.empty()) return -1;
    tw::Rng draw = tw::Random::makeGenerator();  // a generator of its own for this draw
    return candidates[static_cast<size_t>(draw.range(0, static_cast<int>(candidates.size())))];
}

}  // namespace tide
