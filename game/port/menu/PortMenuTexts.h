#pragma once
// The port menu's words beyond its fixed labels: how the player's ship would do on an order at
// its top speed ({0}: the seconds) and the crane page's hints. Read from "ui/PortMenuTexts".
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct PortMenuTexts {
    static constexpr const char* assetPath = "ui/PortMenuTexts";
    std::string inTime = "\u2713 {0} s at top speed";
    std::string tooSlow = "\u26A0 {0} s at top speed: too slow";
    std::string cannotSail = "\u26A0 the ship cannot sail";
    std::string pickHint = "Tap a glowing container to lift it";
    std::string placeHint = "Drag it over a free place, then set it down";
    // The details page's destination button, before and after its port became the map's
    // destination ({port}: the port's name).
    std::string setDestination = "Set as destination";
    std::string destinationSet = "\u2713 Course set for {port}";
    // What the ship carries, under "Ship's cargo": {n} containers, {port} their port, {k} of
    // them for this port and {r} the rest, {m} ports.
    std::string holdEmpty = "hold empty";
    std::string aboardFor = "{n} for {port}";
    std::string aboardForHere = "{n} for this port";
    std::string aboardSomeHere = "{k} for this port, {r} more";
    std::string aboardMixed = "{n} for {m} ports";

    /// The destination button's words: `port` is already the map's destination or not yet.
    std::string destinationButton(bool chosen, const std::string& port) const;
    /// The words for a voyage of `seconds` against the order's `limitSeconds`.
    std::string travel(int seconds, int limitSeconds) const;
    /// What the ship carries: the destination port of each container aboard, and this port.
    std::string aboard(const std::vector<std::string>& destinations, const std::string& here) const;
};

TW_JSON_RECORD(PortMenuTexts, inTime, tooSlow, cannotSail, pickHint, placeHint, setDestination, destinationSet,
               holdEmpty, aboardFor, aboardForHere, aboardSomeHere, aboardMixed)

}  // namespace tide
