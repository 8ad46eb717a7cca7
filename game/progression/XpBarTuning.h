#pragma once
// How an experience bar counts and celebrates (asset "ui/XpBarAnimation"): the length of one
// count, the level-up bounce and burst, the ticker's clip and its quiet start, and the words
// around the numbers ("50XP / 400XP", "Level 2"). Seconds of game time; scales are factors.
#include <string>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct XpBarTuning {
    static constexpr const char* assetPath = "ui/XpBarAnimation";
    float countSeconds = 1.0f;
    float bounceScale = 1.2f;
    float bounceGrowSeconds = 0.3f;
    float bounceShrinkSeconds = 0.2f;
    float burstEmitSeconds = 0.2f;
    /// The first count after the bar is made is silent for this long.
    float tickerQuietSeconds = 2.0f;
    std::string tickerClip = "coincount";
    std::string levelPrefix = "Level ";
    std::string xpSeparator = "XP / ";
    std::string xpSuffix = "XP";
    int burstParticles = 40;
    std::string burstColor = "#f0b429";
};

TW_JSON_RECORD(XpBarTuning, countSeconds, bounceScale, bounceGrowSeconds, bounceShrinkSeconds, burstEmitSeconds,
               tickerQuietSeconds, tickerClip, levelPrefix, xpSeparator, xpSuffix, burstParticles, burstColor)

}  // namespace tide
