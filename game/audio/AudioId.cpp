/*
 * Looks the name up in a table that must stay in the enum's order; a value outside it, such as 11,
 * gives its digits.
 */
#include "game/audio/AudioId.h"

#include <array>

namespace tide {

std::string audioIdName(audioId id) {
    static constexpr std::array<const char*, kAudioIdCount> kNames = {
        "coin", "cashregister", "time_ticking", "nitro", "buttondown", "buttonup",
        "delivery", "horn", "drop", "timelock", "timestart"};
    int i = static_cast<int>(id);
    return i >= 0 && i < kAudioIdCount ? kNames[i] : std::to_string(i);
}

}  // namespace tide
