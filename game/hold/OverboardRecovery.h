#pragma once
// How long the offer to bring lost containers back stays up and how long the containers take
// to be carried back aboard (data asset "hold/OverboardRecovery"). Seconds of game time.
#include "engine/persist/JsonRecord.h"

namespace tide {

struct OverboardRecovery {
    static constexpr const char* assetPath = "hold/OverboardRecovery";
    float menuSeconds = 10.0f;
    float restoreSeconds = 5.0f;
};

TW_JSON_RECORD(OverboardRecovery, menuSeconds, restoreSeconds)

}  // namespace tide
