/*
 * Moves currentNr along a straight line by elapsed frame time, then reports the exact target and
 * calls onFinished. Either callback may be empty.
 */
#include "game/util/LerpNumber.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tide {

tw::Sequence LerpNumber::DoIELerpNumberTo(int target, float duration, int startNr, std::function<void(int)> callback,
                                          std::function<void()> onFinished) {
    if (duration <= 0.0f) {
        // Ends here without running either callback.
        tw::Log::warning("Invalid duration passed, cannot continue", &gameObject());
        co_return;
    }
    if (target == startNr) {
        // Even with nothing to count, a frame passes before the callbacks run.
        co_await tw::endOfFrame();
    } else {
        double elapsed = 0.0;
        while (elapsed < duration) {
            // From 10 to 20 over 2 s, at 0.5 s this is 12.5, reported as 12.
            double v = startNr + (target - startNr) * elapsed / duration;
            currentNr = static_cast<int>(v);  // truncated towards zero
            if (callback) callback(currentNr);
            co_await tw::endOfFrame();  // one step per frame, at its end
            elapsed += engine().time().deltaTime;
        }
        co_await tw::endOfFrame();
    }
    currentNr = target;
    if (callback) callback(target);
    if (onFinished) onFinished();
}

}  // namespace tide
