#pragma once
// The game's sound identifiers. A value's name is also the name of the clip that plays it.
#include <string>

namespace tide {

enum class audioId {
    coin = 0,
    cashregister = 1,
    time_ticking = 2,
    nitro = 3,
    buttondown = 4,
    buttonup = 5,
    delivery = 6,
    horn = 7,
    drop = 8,
    timelock = 9,
    timestart = 10,
};

inline constexpr int kAudioIdCount = 11;

/// "coin", "time_ticking", ...
std::string audioIdName(audioId id);

}  // namespace tide
