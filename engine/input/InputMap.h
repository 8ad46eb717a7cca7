#pragma once
// Which physical controls make up the platform's named axes and buttons. Read from the data
// asset "input/InputMap" (assets/input/InputMap.json):
//
//   { "gamepadDeadZone": 0.2,
//     "axes":    [ { "name": "PrimaryHorizontal", "negative": ["Left", "A"], "positive": ["Right", "D"],
//                    "gamepadAxis": "leftx", "invertGamepad": false } ],
//     "buttons": [ { "name": "PrimaryAction", "keys": ["Space"], "gamepad": ["south"] } ] }
//
// Key and gamepad names are those of KeyNames.h. Names of axes and buttons are case-sensitive.
// Entries that cannot be used are logged and left out; a file that cannot be read at all gives
// the standard map, which matches the shipped file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyNames.h"

namespace tw {

struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    int gamepadAxis = -1;  // none
    /// Pads report stick y positive downwards; vertical axes read positive upwards.
    bool invertGamepad = false;
    bool operator==(const AxisBinding&) const = default;
};

struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<int> gamepadButtons;
    bool operator==(const ButtonBinding&) const = default;
};

struct InputMap {
    /// Resource path of the data asset (Resources::resolve(assetPath, ".json")).
    static constexpr const char* assetPath = "input/InputMap";

    /// Fraction of a stick's travel (0..1) that reads as rest; the rest is rescaled to 0..1.
    float gamepadDeadZone = 0.2f;
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    bool operator==(const InputMap&) const = default;

    const AxisBinding* findAxis(std::string_view name) const;
    const ButtonBinding* findButton(std::string_view name) const;

    /// Arrows and WASD for the primary axes, IJKL and the keypad for the secondary ones, Space or
    /// Enter for "PrimaryAction", Escape, Backspace or the phone's back key for "SecondaryAction";
    /// left stick, right stick, south and east buttons on a gamepad.
    static InputMap standard();
    /// Parses the JSON text; false (and `fault` set) when it is not a usable map at all.
    static bool fromJsonText(std::string_view text, InputMap& out, std::string* fault = nullptr);
    /// Reads a map file; logs an error and answers the standard map when it cannot.
    static InputMap loadFile(const std::filesystem::path& file);
};

}  // namespace tw
