/*
 * Translates between control names and SDL's codes. Each name lookup first makes a terminated copy
 * on the stack, then asks SDL, and turns SDL's unknown or invalid result into nullopt, so callers
 * never receive a sentinel as a code. Gamepad buttons go through the position names before SDL's
 * own.
 */
#include "engine/input/KeyNames.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace tw {
namespace {

// SDL wants a terminated text; names are short, so a stack copy keeps lookups allocation-free.
constexpr size_t kMaxName = 64;

// A string_view need not end in a zero, which SDL's lookups rely on. The longest name accepted has
// 63 characters, leaving one place for the terminator; empty or longer names fail and leave out
// untouched.
bool terminated(std::string_view name, std::array<char, kMaxName>& out) {
    if (name.empty() || name.size() >= kMaxName) return false;
    std::memcpy(out.data(), name.data(), name.size());
    out[name.size()] = '\0';
    return true;
}

struct Alias {
    const char* name;
    SDL_GameControllerButton button;
};
// Positions read the same on every pad, whatever its labels say.
constexpr Alias kButtonPositions[] = {
    {"south", SDL_CONTROLLER_BUTTON_A},
    {"east", SDL_CONTROLLER_BUTTON_B},
    {"west", SDL_CONTROLLER_BUTTON_X},
    {"north", SDL_CONTROLLER_BUTTON_Y},
};

}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    std::array<char, kMaxName> text{};
    if (!terminated(name, text)) return std::nullopt;
    SDL_Scancode code = SDL_GetScancodeFromName(text.data());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<KeyCode>(code);
}

std::string_view keyName(KeyCode key) {
    // Code 0 is SDL's unknown key, so valid codes start at 1; the check also keeps the cast within
    // the enum's range.
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

int keyCodeCount() { return SDL_NUM_SCANCODES; }

std::optional<int> gamepadAxisFromName(std::string_view name) {
    std::array<char, kMaxName> text{};
    if (!terminated(name, text)) return std::nullopt;
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.data());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return static_cast<int>(axis);
}

std::optional<int> gamepadButtonFromName(std::string_view name) {
    std::array<char, kMaxName> text{};
    if (!terminated(name, text)) return std::nullopt;
    // SDL's parser does not know these position words, so they are matched here, ignoring case:
    // "South" gives the same button as "a".
    for (const Alias& alias : kButtonPositions)
        if (SDL_strcasecmp(alias.name, text.data()) == 0) return static_cast<int>(alias.button);
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.data());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return static_cast<int>(button);
}

int gamepadAxisCount() { return SDL_CONTROLLER_AXIS_MAX; }
int gamepadButtonCount() { return SDL_CONTROLLER_BUTTON_MAX; }

}  // namespace tw
