#pragma once
// The money page of the delivery summary, read as a receipt: the port's experience, the
// containers delivered times their price, the in-time bonus, the bonus for delivering every
// container and the total count up one line a second. An earned amount counts in green with
// the coin loop; a missed bonus counts to nothing in grey and says it was missed. Then the
// total is paid with coins and the cash register, and a rewarded video offers to pay it again,
// once per summary.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/port/CargoSet.h"
#include "game/summary/OrderSummaryTuning.h"
#include "game/ui/ScreenView.h"

namespace tw::ui {
class Button;
class ParticleBurst;
class Text;
}  // namespace tw::ui

namespace tide {

class CoinPitchPlayer;
class OrderSummary;

class OrderMoneySummary : public ScreenView {
public:
    using DeliverySummary = CargoSet::DeliverySummary;

    tw::Ref<tw::GameObject> nextButton;
    tw::Ref<OrderSummary> ordersummary;
    tw::Ref<tw::ui::Text> harbourXp;
    tw::Ref<tw::ui::Text> amountDeliveredText;
    tw::Ref<tw::ui::Text> amountDeliveredMoney;
    tw::Ref<tw::ui::Text> inTimeMoney;
    tw::Ref<tw::ui::Text> allDeliveredMoney;
    tw::Ref<tw::ui::Text> totalMoney;
    tw::Ref<tw::ui::Text> doubleProfitAmount;
    /// Shown beside a bonus line that was missed, so it does not rest on the grey alone.
    tw::Ref<tw::GameObject> inTimeMissedNote;
    tw::Ref<tw::GameObject> allDeliveredMissedNote;
    tw::Ref<tw::ui::ParticleBurst> totalMoneyParticles;
    tw::Ref<tw::ui::ParticleBurst> doubleProfitParticles;
    tw::Ref<tw::ui::Button> doubleProfitButton;
    tw::Ref<CoinPitchPlayer> coinPitchPlayer;
    /// The order total that doubling pays again.
    int32_t potentialBonus = 0;
    OrderSummaryTuning tuning;

    /// Starts the count of this delivery (a count still running is dropped).
    void ShowSummary(const DeliverySummary& _summary);
    tw::Sequence IShowSummary(DeliverySummary _summary);
    /// Colours the label, sounds the coins when earned and counts it from 0 to `_amount` (to 0
    /// when missed), written `_prefix` + number + `_suffix`.
    void LerpTextValue(tw::ui::Text* _element, int _amount, bool _good, const std::string& _prefix,
                       const std::string& _suffix);
    /// Empties the receipt, puts the offer away (ready again) and withdraws an unpaid video request.
    void ClearScores();
    /// The containers times their price, plus each bonus that was earned.
    static int CalculateOrderTotal(const DeliverySummary& _summary);
    /// The offer's button: a rewarded video that, once watched, pays the total again.
    void DoubleProfit();
    /// The video's reward: the total once more, with coins and the cash register; the offer is spent.
    void HandleProfit();
    void DoClickNext();
    tw::Sequence StopEmitting();

    void onDestroy() override;

    /// The count has ended and the total has been paid.
    bool hasPaid() const { return paid_; }

private:
    tw::Handler<> rewardHandler();
    tw::SequenceHandle count_;
    bool paid_ = false;
};

}  // namespace tide
