/*
 * Words a voyage by its seconds: below zero the ship cannot sail, and exactly the limit is still
 * in time.
 */
#include "game/port/menu/PortMenuTexts.h"

namespace tide {

std::string PortMenuTexts::travel(int seconds, int limitSeconds) const {
    if (seconds < 0) return cannotSail;
    std::string text = seconds <= limitSeconds ? inTime : tooSlow;
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

}  // namespace tide
