#pragma once
// How a port's unlocks are played (part of the asset "world/PortUnlocks"): the rise, the wait
// for the camera before it and the pause after it, the margin an element sinks below the
// ground while hidden, and the card panel's fade and the pauses between its cards. Seconds;
// the pause after a rise runs on real time, the rest on game time.
#include "engine/persist/JsonRecord.h"

namespace tide {

struct UnlockTuning {
    float riseSeconds = 3.0f;
    float cameraWaitSeconds = 2.5f;
    float pauseAfterRiseSeconds = 1.0f;  // real time
    float sinkMargin = 0.3f;             // m
    float cardFadeSeconds = 0.4f;
    float cardStartWaitSeconds = 1.0f;
    float cardWaitSeconds = 1.0f;
    int cardPicturePixels = 256;
};

TW_JSON_RECORD(UnlockTuning, riseSeconds, cameraWaitSeconds, pauseAfterRiseSeconds, sinkMargin, cardFadeSeconds,
               cardStartWaitSeconds, cardWaitSeconds, cardPicturePixels)

}  // namespace tide
