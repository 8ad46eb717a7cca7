#pragma once
// Money and diamonds are 32-bit integers in the save record. A change that would carry a
// balance past that range (a pile of rewards, a save edited by hand) stops at its end with a
// warning instead of wrapping round to a negative balance.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace tide {

/// `balance` + `change`, held within the range of int; `name` ("score") names it in the warning.
inline int clampedBalance(int balance, int64_t change, std::string_view name) {
    const int64_t sum = static_cast<int64_t>(balance) + change;
    constexpr int64_t low = std::numeric_limits<int>::min();
    constexpr int64_t high = std::numeric_limits<int>::max();
    if (sum >= low && sum <= high) return static_cast<int>(sum);
    const int64_t clamped = sum < low ? low : high;
    tw::Log::warning(std::string(name) + " " + std::to_string(balance) + " changed by " + std::to_string(change) +
                     " is out of range; kept at " + std::to_string(clamped));
    return static_cast<int>(clamped);
}

}  // namespace tide
