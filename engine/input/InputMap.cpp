/*
 * Turns JSON text into the bindings of named axes and buttons, and falls back to built-in ones
 * where the text fails. loadFile reads the file and passes its text to fromJsonText, which checks
 * the top level and lets readAxes and readButtons build the entries one by one. A fault inside an
 * entry is logged and costs only that part, while text that is no JSON object fails as a whole.
 * Last, loadFile adds the standard bindings whose names the file did not supply.
 */
#include "engine/input/InputMap.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/persist/JsonText.h"

#include "engine/core/Log.h"

namespace tw {
namespace {

using Json = nlohmann::ordered_json;

// A field that is absent gives an empty list without a log, since an entry need not have keys on
// both sides. An unknown key drops out alone: ["Left", "Bogus"] gives Left and one warning.
std::vector<KeyCode> keysOf(const Json& entry, const char* field, const std::string& owner) {
    std::vector<KeyCode> keys;
    auto it = entry.find(field);
    if (it == entry.end()) return keys;
    if (!it->is_array()) {
        Log::warning("Input map: '" + std::string(field) + "' of '" + owner + "' is not a list of key names");
        return keys;
    }
    for (const Json& name : *it) {
        // The type is tested first because get<std::string>() throws on any other JSON type.
        // dump() in the warning below can print them all.
        auto key = name.is_string() ? keyFromName(name.get<std::string>()) : std::nullopt;
        if (key)
            keys.push_back(*key);
        else
            Log::warning("Input map: unknown key " + name.dump() + " in '" + owner + "'");
    }
    return keys;
}

// Follows the same rules as keysOf, but gives button numbers and reads the fixed field 'gamepad'.
std::vector<int> gamepadButtonsOf(const Json& entry, const std::string& owner) {
    std::vector<int> buttons;
    auto it = entry.find("gamepad");
    if (it == entry.end()) return buttons;
    if (!it->is_array()) {
        Log::warning("Input map: 'gamepad' of '" + owner + "' is not a list of button names");
        return buttons;
    }
    for (const Json& name : *it) {
        auto button = name.is_string() ? gamepadButtonFromName(name.get<std::string>()) : std::nullopt;
        if (button)
            buttons.push_back(*button);
        else
            Log::warning("Input map: unknown gamepad button " + name.dump() + " in '" + owner + "'");
    }
    return buttons;
}

// The entry's name, or empty (logged) when it has none or repeats one already taken.
template <class Binding>
std::string nameOf(const Json& entry, const std::vector<Binding>& taken, const char* kind) {
    auto it = entry.find("name");
    if (it == entry.end() || !it->is_string()) {
        Log::error(std::string("Input map: an entry of '") + kind + "' has no name; it is left out");
        return {};
    }
    std::string name = it->get<std::string>();
    // `taken` holds the entries kept so far, so the first of two equal names wins even if its own
    // keys were all unknown.
    if (std::any_of(taken.begin(), taken.end(), [&](const Binding& b) { return b.name == name; })) {
        Log::warning(std::string("Input map: '") + name + "' appears twice in '" + kind + "'; the first is used");
        return {};
    }
    return name;
}

void readAxes(const Json& list, InputMap& out) {
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            Log::warning("Input map: an entry of 'axes' is not an object; it is left out");
            continue;
        }
        std::string name = nameOf(entry, out.axes, "axes");
        if (name.empty()) continue;
        AxisBinding axis;
        axis.name = name;
        axis.negativeKeys = keysOf(entry, "negative", name);
        axis.positiveKeys = keysOf(entry, "positive", name);
        // An unknown or wrongly typed axis leaves gamepadAxis at -1, and the entry still works
        // with its keys.
        if (auto it = entry.find("gamepadAxis"); it != entry.end()) {
            auto id = it->is_string() ? gamepadAxisFromName(it->get<std::string>()) : std::nullopt;
            if (id)
                axis.gamepadAxis = *id;
            else
                Log::warning("Input map: unknown gamepad axis " + it->dump() + " in '" + name + "'");
        }
        if (auto it = entry.find("invertGamepad"); it != entry.end()) {
            if (it->is_boolean())
                axis.invertGamepad = it->get<bool>();
            else
                Log::warning("Input map: 'invertGamepad' of '" + name + "' is not true or false");
        }
        // An entry with a name is kept even when no key or stick in it was usable. Its name then
        // counts as present, so loadFile does not put the standard binding in its place.
        out.axes.push_back(std::move(axis));
    }
}

void readButtons(const Json& list, InputMap& out) {
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            Log::warning("Input map: an entry of 'buttons' is not an object; it is left out");
            continue;
        }
        std::string name = nameOf(entry, out.buttons, "buttons");
        if (name.empty()) continue;
        ButtonBinding button;
        button.name = name;
        button.keys = keysOf(entry, "keys", name);
        button.gamepadButtons = gamepadButtonsOf(entry, name);
        out.buttons.push_back(std::move(button));
    }
}

// These three dereference the lookup result without testing it, so they may only be given names
// that the key and gamepad tables hold, as the literals in standard() must be.
KeyCode key(const char* name) { return *keyFromName(name); }
int pad(const char* name) { return *gamepadButtonFromName(name); }
int stick(const char* name) { return *gamepadAxisFromName(name); }

}  // namespace

// The pointer goes into `axes` and is no longer valid once the vector grows or the map is assigned
// or destroyed. The same holds for findButton and `buttons`.
const AxisBinding* InputMap::findAxis(std::string_view name) const {
    for (const AxisBinding& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonBinding* InputMap::findButton(std::string_view name) const {
    for (const ButtonBinding& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

InputMap InputMap::standard() {
    InputMap map;
    // The values follow the field order of AxisBinding: name, negative keys, positive keys, stick
    // axis, inversion. Reordering the struct's fields means reordering these rows too.
    map.axes = {
        {"PrimaryHorizontal", {key("Left"), key("A")}, {key("Right"), key("D")}, stick("leftx"), false},
        {"PrimaryVertical", {key("Down"), key("S")}, {key("Up"), key("W")}, stick("lefty"), true},
        {"SecondaryHorizontal", {key("J"), key("Keypad 4")}, {key("L"), key("Keypad 6")}, stick("rightx"), false},
        {"SecondaryVertical", {key("K"), key("Keypad 2")}, {key("I"), key("Keypad 8")}, stick("righty"), true},
    };
    map.buttons = {
        {"PrimaryAction", {key("Space"), key("Return"), key("Keypad Enter")}, {pad("south")}},
        {"SecondaryAction", {key("Escape"), key("Backspace"), key("AC Back")}, {pad("east")}},
    };
    return map;
}

bool InputMap::fromJsonText(std::string_view text, InputMap& out, std::string* fault) {
    Json json;
    std::string parseFault;
    if (!json_record::parseText(text, json, &parseFault)) {
        if (fault) *fault = "broken (" + parseFault + ")";
        return false;
    }
    if (!json.is_object()) {
        if (fault) *fault = std::string("not a JSON object but ") + json.type_name();
        return false;
    }
    // Everything is gathered in a local map, so `out` keeps its old content when the text is
    // refused. A list the text lacks stays empty here: "{}" succeeds with no axes and no buttons,
    // and only loadFile fills the gaps.
    InputMap map;
    if (auto it = json.find("gamepadDeadZone"); it != json.end()) {
        // 1 itself is refused because a dead zone that wide would leave no stick travel to
        // rescale. is_number() must come first, as get<double>() throws on other types.
        if (it->is_number() && it->get<double>() >= 0.0 && it->get<double>() < 1.0)
            map.gamepadDeadZone = it->get<float>();
        else
            Log::warning("Input map: 'gamepadDeadZone' must be a number from 0 to below 1; " +
                         std::to_string(map.gamepadDeadZone) + " is used");
    }
    for (const char* list : {"axes", "buttons"}) {
        auto it = json.find(list);
        if (it == json.end()) continue;
        if (!it->is_array()) {
            Log::warning(std::string("Input map: '") + list + "' is not a list; it is left out");
            continue;
        }
        // The view makes the comparison below one of characters; == on two const char* would
        // compare addresses.
        std::string_view name(list);
        name == "axes" ? readAxes(*it, map) : readButtons(*it, map);
    }
    out = std::move(map);
    return true;
}

InputMap InputMap::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Input map '" + file.string() + "' cannot be read; the standard controls are used");
        return standard();
    }
    // Opened in binary mode, the bytes reach the parser without line-end translation.
    std::ostringstream text;
    text << in.rdbuf();
    InputMap map;
    std::string fault;
    if (!fromJsonText(text.str(), map, &fault)) {
        Log::error("Input map '" + file.string() + "' is " + fault + "; the standard controls are used");
        return standard();
    }
    // The game reads the standard axes and buttons by name: one the file lacks (a list emptied,
    // an entry lost) keeps its standard binding.
    const InputMap fallback = standard();
    // Works per name: a file that has only its own "PrimaryAction" keeps that one and gains the
    // standard "SecondaryAction" and all four standard axes. Names the standard map does not know
    // stay in the map untouched.
    for (const AxisBinding& axis : fallback.axes)
        if (!map.findAxis(axis.name)) {
            Log::error("Input map '" + file.string() + "': 'axes' has no '" + axis.name + "'; the standard one is used");
            map.axes.push_back(axis);
        }
    for (const ButtonBinding& button : fallback.buttons)
        if (!map.findButton(button.name)) {
            Log::error("Input map '" + file.string() + "': 'buttons' has no '" + button.name +
                       "'; the standard one is used");
            map.buttons.push_back(button);
        }
    return map;
}

}  // namespace tw
