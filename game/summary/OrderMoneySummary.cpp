/*
 * Plays a delivery's receipt line by line, then pays its total and offers a rewarded video that
 * pays it once more. ShowSummary runs the timed sequence, which clears the page, counts each
 * amount through LerpTextValue and ends by crediting the payout. The total stays in
 * potentialBonus, where HandleProfit finds it when the video pays, long after the sequence may
 * have ended. OrderSummary turns the page only once paid_ is set.
 */
#include "game/summary/OrderMoneySummary.h"

#include "engine/ui/Button.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/CoinPitchPlayer.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/AdManager.h"
#include "game/summary/OrderSummary.h"
#include "game/util/ColorText.h"
#include "game/util/LerpNumber.h"

namespace tide {
namespace {

void setActive(const tw::Ref<tw::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void playCashRegister() {
    if (auto* audio = AudioManager::instance()) audio->PlayOneShot(audioId::cashregister);
}

}  // namespace

void OrderMoneySummary::ShowSummary(const DeliverySummary& _summary) {
    // One count at a time: two would write to the same labels.
    stopSequence(count_);
    count_ = startSequence(IShowSummary(_summary));
}

// The summary is taken by value because the sequence runs on after the caller's own copy may be
// gone.
tw::Sequence OrderMoneySummary::IShowSummary(DeliverySummary _summary) {
    // Keeps OrderSummary::DoClickNext from turning the page until this count has paid.
    paid_ = false;
    setActive(nextButton, false);
    if (amountDeliveredText)
        amountDeliveredText->setText(tuning.deliveredPrefix + std::to_string(_summary.amountDelivered) +
                                     tuning.deliveredTimes + std::to_string(_summary.containerPrice));
    ClearScores();
    // With the default tuning a number counts for 0.8 s and the next line comes after 1 s, so each
    // settles first. The total starts at 5 s and is paid at 6.5 s.
    co_await tw::waitSeconds(tuning.lineSeconds);
    LerpTextValue(harbourXp.get(), _summary.experience, true, "", tuning.xpSuffix);
    co_await tw::waitSeconds(tuning.lineSeconds);
    LerpTextValue(amountDeliveredMoney.get(), _summary.amountDelivered * _summary.containerPrice, true,
                  tuning.moneyPrefix, "");
    co_await tw::waitSeconds(tuning.lineSeconds);
    LerpTextValue(inTimeMoney.get(), _summary.inTimeBonus, _summary.inTime, tuning.moneyPrefix, "");
    setActive(inTimeMissedNote, !_summary.inTime);
    co_await tw::waitSeconds(tuning.lineSeconds);
    LerpTextValue(allDeliveredMoney.get(), _summary.completeDeliveryBonus, _summary.allDelivered, tuning.moneyPrefix, "");
    setActive(allDeliveredMissedNote, !_summary.allDelivered);
    co_await tw::waitSeconds(tuning.lineSeconds);

    // The same sum that OrderSummary recorded as the pending payout, so what is shown, credited
    // and recorded agree.
    const int total = CalculateOrderTotal(_summary);
    potentialBonus = total;
    LerpTextValue(totalMoney.get(), total, true, tuning.moneyPrefix, "");
    if (totalMoneyParticles) totalMoneyParticles->play();
    playCashRegister();
    co_await tw::waitSeconds(tuning.totalBurstSeconds);
    if (totalMoneyParticles) totalMoneyParticles->stop();  // the coins already out fall on
    co_await tw::waitSeconds(tuning.settleSeconds);

    if (doubleProfitAmount) doubleProfitAmount->setText(tuning.moneyPrefix + std::to_string(total));
    if (doubleProfitButton) doubleProfitButton->gameObject().setActive(true);
    setActive(nextButton, true);
    paid_ = true;
    if (auto* manager = GameManager::instance()) manager->CreditPayout(total, "");
}

void OrderMoneySummary::LerpTextValue(tw::ui::Text* _element, int _amount, bool _good, const std::string& _prefix,
                                      const std::string& _suffix) {
    if (!_element) return;
    const char* field = _good ? " goodColor" : " missedColor";
    _element->color = colorOr(_good ? tuning.goodColor : tuning.missedColor, tw::Color(1.0f),
                              std::string(OrderSummaryTuning::assetPath) + field);
    if (_good && coinPitchPlayer) coinPitchPlayer->DoPlayPitch(_amount, tuning.countSeconds);
    // The count writes over several frames, so it holds a Ref and checks it in case the label is
    // gone by then.
    tw::Ref<tw::ui::Text> label(_element);
    auto write = [label, _prefix, _suffix](int value) {
        if (label) label->setText(_prefix + std::to_string(value) + _suffix);
    };
    // A missed bonus ends at 0 whatever its amount, so the receipt's lines still add up to the
    // total.
    const int target = _good ? _amount : 0;
    LerpNumber* number = _element->gameObject().getComponent<LerpNumber>();
    // Without a LerpNumber on the label the final value appears at once.
    if (!number) {
        write(target);
        return;
    }
    // A count still running on this label would write over the new one.
    number->stopAllSequences();
    number->startSequence(number->DoIELerpNumberTo(target, tuning.countSeconds, 0, write, nullptr));
}

void OrderMoneySummary::ClearScores() {
    if (totalMoneyParticles) totalMoneyParticles->stop(true, true);
    if (doubleProfitParticles) doubleProfitParticles->stop(true, true);
    // An offer this page made for an earlier delivery is not paid from this one.
    if (auto* ads = AdManager::instance()) ads->CancelRewardAd(rewardHandler());
    potentialBonus = 0;
    if (doubleProfitButton) {
        // HandleProfit switched the button off if the last offer was used.
        doubleProfitButton->setInteractable(true);
        doubleProfitButton->gameObject().setActive(false);
    }
    setActive(inTimeMissedNote, false);
    setActive(allDeliveredMissedNote, false);
    for (const tw::Ref<tw::ui::Text>* label :
         {&harbourXp, &inTimeMoney, &allDeliveredMoney, &amountDeliveredMoney, &doubleProfitAmount, &totalMoney}) {
        if (!*label) continue;
        // Stopped before the text is emptied, or a running count would write its number back.
        // amountDeliveredText is not in the list because IShowSummary fills it just before calling
        // this.
        if (auto* number = (*label)->gameObject().getComponent<LerpNumber>()) number->stopAllSequences();
        (*label)->setText("");
    }
}

int OrderMoneySummary::CalculateOrderTotal(const DeliverySummary& _summary) {
    // 10 containers at 50 with an in-time bonus of 100 earned and a complete bonus of 200 missed
    // give 500 + 100 + 0 = 600.
    return _summary.amountDelivered * _summary.containerPrice + (_summary.inTime ? _summary.inTimeBonus : 0) +
           (_summary.allDelivered ? _summary.completeDeliveryBonus : 0);
}

// Requests and cancels are both made with this binding, so they name the same object and method.
tw::Handler<> OrderMoneySummary::rewardHandler() { return tw::Handler<>::bind(this, &OrderMoneySummary::HandleProfit); }

void OrderMoneySummary::DoubleProfit() {
    // The button is off once the extra has been paid, so a spent offer makes no new request.
    if (doubleProfitButton && !doubleProfitButton->interactable()) return;
    // One request however often the button is pressed before the video pays.
    if (auto* ads = AdManager::instance()) ads->RequestRewardAd(rewardHandler());
}

void OrderMoneySummary::HandleProfit() {
    // The extra and the video timer's reset are one save.
    GameState::SaveBatch batch;
    if (auto* ads = AdManager::instance()) ads->CancelRewardAd(rewardHandler());
    if (auto* manager = GameManager::instance()) manager->AddScore(potentialBonus, tuning.doubleProfitReason);
    if (auto* ads = AdManager::instance()) {
        // The score is read after AddScore has been called; without a game state 0 is passed.
        GameState* state = GameState::instance();
        ads->HandleMetaDataAfterWatchRewardAd(tuning.doubleProfitReason, potentialBonus,
                                              state ? state->data().score : 0);
    }
    if (doubleProfitParticles) doubleProfitParticles->play();
    // A sequence of its own, since this method does not wait; stopping count_ leaves it running.
    startSequence(StopEmitting());
    playCashRegister();
    if (doubleProfitButton) doubleProfitButton->setInteractable(false);
}

tw::Sequence OrderMoneySummary::StopEmitting() {
    co_await tw::waitSeconds(tuning.doubleBurstSeconds);
    if (doubleProfitParticles) doubleProfitParticles->stop();
}

void OrderMoneySummary::DoClickNext() {
    // No check for payment here: OrderSummary ignores the click until hasPaid is true.
    if (ordersummary) ordersummary->DoClickNext();
}

void OrderMoneySummary::onDestroy() {
    if (AdManager::applicationIsQuitting()) return;  // its requests went with it
    // The handler is bound to this object, so its request must not outlive it.
    if (auto* ads = AdManager::instance()) ads->CancelRewardAd(rewardHandler());
}

}  // namespace tide
