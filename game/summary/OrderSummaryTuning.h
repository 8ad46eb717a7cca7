#pragma once
// How the delivery summary counts and speaks (asset "ui/OrderSummaryTiming"): the pause after
// each receipt line, how long a number counts, the coin bursts, the close button's fade, the
// colours of earned and missed amounts and the words around the numbers. Seconds of game time.
// `sampleDelivery` is what the developer key of debug builds shows.
#include <string>

#include "engine/persist/JsonRecord.h"
#include "game/port/CargoSet.h"

namespace tide {

struct OrderSummaryTuning {
    static constexpr const char* assetPath = "ui/OrderSummaryTiming";
    float lineSeconds = 1.0f;         // the pause after each line of the receipt
    float countSeconds = 0.8f;        // a number counts from 0 over this
    float totalBurstSeconds = 0.2f;   // the coins over the total are thrown this long
    float settleSeconds = 1.3f;       // then the offer and "Next" come after this
    float doubleBurstSeconds = 0.2f;  // the coins over the doubled profit
    float unlocksDelaySeconds = 1.0f; // the experience page waits this before the bar plays
    float closeFadeSeconds = 0.7f;
    std::string goodColor = "#88ff25";
    std::string missedColor = "#8d989f";
    std::string deliveredPrefix = "Delivered ";
    std::string deliveredTimes = " X ";
    std::string moneyPrefix = "$ ";
    std::string xpSuffix = " XP";
    std::string doubleProfitReason = "Double profit!";
    CargoSet::DeliverySummary sampleDelivery;
};

TW_JSON_RECORD(CargoSet::DeliverySummary, inTime, allDelivered, amountDelivered, containerPrice, inTimeBonus,
               completeDeliveryBonus, experience)
TW_JSON_RECORD(OrderSummaryTuning, lineSeconds, countSeconds, totalBurstSeconds, settleSeconds, doubleBurstSeconds,
               unlocksDelaySeconds, closeFadeSeconds, goodColor, missedColor, deliveredPrefix, deliveredTimes,
               moneyPrefix, xpSuffix, doubleProfitReason, sampleDelivery)

}  // namespace tide
