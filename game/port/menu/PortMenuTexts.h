#pragma once
// The port menu's words beyond its fixed labels: how the player's ship would do on an order at
// its top speed ({0}: the seconds) and the crane page's hints. Read from "ui/PortMenuTexts".
#include <string>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct PortMenuTexts {
    static constexpr const char* assetPath = "ui/PortMenuTexts";
    std::string inTime = "\u2713 {0} s at top speed";
    std::string tooSlow = "\u26A0 {0} s at top speed: too slow";
    std::string cannotSail = "\u26A0 the ship cannot sail";
    std::string pickHint = "Tap a glowing container to lift it";
    std::string placeHint = "Drag it over a free place, then set it down";

    /// The words for a voyage of `seconds` against the order's `limitSeconds`.
    std::string travel(int seconds, int limitSeconds) const;
};

TW_JSON_RECORD(PortMenuTexts, inTime, tooSlow, cannotSail, pickHint, placeHint)

}  // namespace tide
