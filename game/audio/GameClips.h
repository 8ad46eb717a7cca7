#pragma once
// The sounds the game ships with, made procedurally at start-up with the platform's synthesiser
// instead of loaded from files: one clip per sound identifier of the game (named exactly after
// it) and the loops of the ship engine, the crane motor and the coin counter. The executable
// hands synthesiseGameClips to the audio system, which makes them once.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tide {

namespace clipname {
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view cashRegister = "cashregister";
inline constexpr std::string_view timeTicking = "time_ticking";  // loops while a countdown runs out
inline constexpr std::string_view nitro = "nitro";
inline constexpr std::string_view buttonDown = "buttondown";
inline constexpr std::string_view buttonUp = "buttonup";
inline constexpr std::string_view delivery = "delivery";
inline constexpr std::string_view horn = "horn";
inline constexpr std::string_view drop = "drop";
inline constexpr std::string_view timeLock = "timelock";
inline constexpr std::string_view timeStart = "timestart";
inline constexpr std::string_view engine = "engine";          // loop
inline constexpr std::string_view craneMotor = "cranemotor";  // loop
inline constexpr std::string_view coinCount = "coincount";    // loop
}  // namespace clipname

/// Every clip name of the game: the sound identifiers in their numeric order, then the loops.
inline constexpr std::array<std::string_view, 14> kGameClipNames = {
    clipname::coin,     clipname::cashRegister, clipname::timeTicking, clipname::nitro,
    clipname::buttonDown, clipname::buttonUp,   clipname::delivery,    clipname::horn,
    clipname::drop,     clipname::timeLock,     clipname::timeStart,   clipname::engine,
    clipname::craneMotor, clipname::coinCount};

/// Makes one clip at `sampleRate` (Hz); none for a name that is not one of the game's.
std::shared_ptr<const tw::AudioClip> synthesiseGameClip(std::string_view name, int sampleRate);
/// Makes every clip of the game, in the order of kGameClipNames.
std::vector<std::shared_ptr<const tw::AudioClip>> synthesiseGameClips(int sampleRate);

}  // namespace tide
