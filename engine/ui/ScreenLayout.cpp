/*
 * Reads a screen's JSON into a ScreenLayout, reporting mistakes and carrying on, so that one bad
 * field does not lose the rest of the screen. loadScreenLayout fetches the shared palette and the
 * screen's file and hands both to parseScreenLayout, which runs one LayoutReader over them. The
 * reader fills its colour table first, because elements look colours up by name as they are read,
 * and then goes down the element tree. At each level a repeated element is first expanded into
 * plain JSON copies, and each copy is then read as if it had been written by hand.
 */
#include "engine/ui/ScreenLayout.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tw::ui {
namespace {

using Json = nlohmann::ordered_json;

// The words a layout may use for an alignment, compared exactly by readAlign, so case counts. The
// array's size is written out and has to grow with a new entry.
constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> kAlignments = {{
    {"upperLeft", TextAnchor::UpperLeft},
    {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},
    {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter},
    {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},
    {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight},
}};

// The limit holds for "count" and "each" alike, but per repeated element: nested repeats multiply,
// so 64 inside 64 gives 4096 elements.
constexpr int kMostRepeats = 64;  // copies of one repeated element

/// Reads one layout, collecting faults with where they are: "file: element 'A/B': field 'size': ...".
class LayoutReader {
public:
    // Copies the source name but keeps only a pointer to the fault list, which the caller owns and
    // must keep alive while reading. With a null list, faults are just logged.
    LayoutReader(std::string_view source, std::vector<std::string>* faults) : source_(source), faults_(faults) {}

    void fault(const std::string& where, const std::string& what) {
        std::string line = source_ + ": " + where + ": " + what;
        Log::warning(line);
        if (faults_) faults_->push_back(std::move(line));
    }

    // May be called more than once: a later colour replaces an earlier one of the same name. A bad
    // entry is reported and skipped, and the others are still taken; a missing table arrives here
    // as null and is no fault.
    void addColors(const Json& colors, const std::string& where) {
        if (colors.is_null()) return;
        if (!colors.is_object()) return fault(where, "'colors' must be an object of name: \"#rrggbb[aa]\"");
        for (auto& [name, value] : colors.items()) {
            auto color = value.is_string() ? parseColor(value.get<std::string>()) : std::nullopt;
            if (!color) {
                fault(where, "colour '" + name + "' must be \"#rrggbb\" or \"#rrggbbaa\"");
                continue;
            }
            colors_[name] = *color;
        }
    }

    // Colours are added before the elements are read, since readColor resolves names on the spot.
    // The object check comes first because value() throws on JSON that is not an object.
    ScreenLayout read(const Json& json) {
        ScreenLayout layout;
        if (!json.is_object()) {
            fault("screen", "must be an object with \"name\" and \"elements\"");
            return layout;
        }
        checkKeys(json, "screen", {"name", "canvas", "colors", "elements"});
        readString(json, "name", layout.name, "screen");
        addColors(json.value("colors", Json()), "screen");
        if (auto it = json.find("canvas"); it != json.end()) layout.canvas = readCanvas(*it);
        layout.elements = readChildren(json, "");
        return layout;
    }

private:
    std::string source_;
    std::vector<std::string>* faults_;
    struct ColorTable {
        std::vector<std::pair<std::string, Color>> entries;
        // Finds the entry or appends one for the caller to overwrite. The reference holds only
        // until the next colour is added, which may move the entries.
        Color& operator[](const std::string& name) {
            for (auto& [n, c] : entries)
                if (n == name) return c;
            return entries.emplace_back(name, Color(1.0f)).second;
        }
        const Color* find(const std::string& name) const {
            for (auto& [n, c] : entries)
                if (n == name) return &c;
            return nullptr;
        }
    } colors_;

    // Reports misspelt fields, which would otherwise go unnoticed because the readers treat a
    // missing key as "keep the default". A new field must be added to its `known` list as well as
    // read.
    void checkKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        for (auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) fault(where, "unknown field '" + key + "'");
        }
    }

    /// True for an object, whose unknown keys are reported; a fault otherwise.
    bool objectWith(const Json& json, const std::string& where, std::initializer_list<std::string_view> known) {
        if (!json.is_object()) {
            fault(where, "must be an object");
            return false;
        }
        checkKeys(json, where, known);
        return true;
    }

    /// A text that must be one of `choices` (or absent: empty).
    void readChoice(const Json& object, const char* key, std::string& out, const std::string& where,
                    std::initializer_list<std::string_view> choices) {
        // With the key absent, whatever `out` already holds goes through the same check, so a
        // default must be empty or one of the choices.
        readString(object, key, out, where);
        if (out.empty()) return;
        std::string list;
        for (std::string_view c : choices) {
            if (c == out) return;
            list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
        }
        fault(where, "field '" + std::string(key) + "': '" + out + "' is not one of " + list);
        // Emptied, so that callers see a bad word as if the field had been left out.
        out.clear();
    }

    // Writes `out` only when the key is there and holds a number; otherwise the caller's default
    // stays. The same goes for readBool, readString and readVec2.
    template <class T>
    bool readNumber(const Json& object, const char* key, T& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_number()) {
            fault(where, std::string("field '") + key + "' must be a number");
            return false;
        }
        // Converts to the type of `out`: a fraction read into an int is cut off, so 2.7 becomes 2.
        out = it->get<T>();
        return true;
    }

    void readBool(const Json& object, const char* key, bool& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_boolean()) return fault(where, std::string("field '") + key + "' must be true or false");
        out = it->get<bool>();
    }

    void readString(const Json& object, const char* key, std::string& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_string()) return fault(where, std::string("field '") + key + "' must be a text");
        out = it->get<std::string>();
    }

    bool readVec2(const Json& object, const char* key, glm::vec2& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        // The size is tested before the two entries are looked at, so a shorter list is never
        // indexed past its end.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            fault(where, std::string("field '") + key + "' must be two numbers [x, y]");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }

    // Text starting with '#' is a literal colour and the rest is looked up as a name, so a table
    // entry whose name starts with '#' could not be reached. An absent, empty or faulty value
    // leaves `out` alone.
    void readColor(const Json& object, const char* key, Color& out, const std::string& where) {
        std::string text;
        readString(object, key, text, where);
        if (text.empty()) return;
        if (text.front() == '#') {
            if (auto c = parseColor(text)) {
                out = *c;
                return;
            }
            return fault(where, "field '" + std::string(key) + "': '" + text + "' is not \"#rrggbb\" or \"#rrggbbaa\"");
        }
        if (const Color* named = colors_.find(text)) {
            out = *named;
            return;
        }
        fault(where, "field '" + std::string(key) + "': no colour named '" + text + "'");
    }

    // An empty text counts as absent; an unknown word is reported and the default alignment stays.
    void readAlign(const Json& object, const char* key, TextAnchor& out, const std::string& where) {
        std::string text;
        readString(object, key, text, where);
        if (text.empty()) return;
        for (auto& [name, anchor] : kAlignments)
            if (name == text) {
                out = anchor;
                return;
            }
        fault(where, "field '" + std::string(key) + "': '" + text + "' is not an alignment such as \"middleCenter\"");
    }

    CanvasSpec readCanvas(const Json& json) {
        CanvasSpec canvas;
        const std::string where = "canvas";
        if (!objectWith(json, where, {"sortOrder", "match", "narrowMatch"})) return canvas;
        readNumber(json, "sortOrder", canvas.sortOrder, where);
        readNumber(json, "match", canvas.match, where);
        readNumber(json, "narrowMatch", canvas.narrowMatch, where);
        return canvas;
    }

    // `parentPath` is empty for the screen itself and otherwise ends in '/', so that a child's
    // path is simply the two joined. Its emptiness also decides which key holds the list:
    // "elements" at the top, "children" below.
    std::vector<ElementSpec> readChildren(const Json& json, const std::string& parentPath) {
        std::vector<ElementSpec> children;
        auto it = json.find(parentPath.empty() ? "elements" : "children");
        if (it == json.end()) return children;
        if (!it->is_array()) {
            fault(parentPath.empty() ? "screen" : "element '" + parentPath + "'", "children must be a list");
            return children;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_object()) {
                fault("element " + std::to_string(i) + " of '" + parentPath + "'", "must be an object");
                continue;
            }
            // Expansion happens here, one level at a time from the outside in, so an inner
            // "repeat" is read after the outer copy's values were put into it. All copies share
            // the list index `i`, which serves only for messages and for naming nameless elements.
            for (const Json& child : repeated((*it)[i], "element " + std::to_string(i) + " of '" + parentPath + "'"))
                readChild(child, i, parentPath, children);
        }
        return children;
    }

    /// An element with "repeat": {"count": n, "step": [x, y], "first": f} stands for n copies of
    /// itself, the i-th moved on by i steps, with "{index}" (f + i) and "{number}" (f + i + 1)
    /// replaced in every text of it: names, actions, strings. Rows that differ only so are written
    /// once; a second row of a grid goes on from the first one's last index with "first".
    /// With "each": [{"key": value, ...}, ...] instead of a count there is one copy per entry, and
    /// "{key}" is replaced too: a text that is only "{key}" becomes the value itself (a number, a
    /// list, a flag), so rows can differ in their words, sizes and counts. A repeated element
    /// inside a copy keeps "{index}" and "{number}" for its own copies and gets the other values.
    std::vector<Json> repeated(const Json& element, const std::string& where) {
        auto it = element.find("repeat");
        if (it == element.end()) return {element};
        Json once = element;
        // Only the copy loses its "repeat"; `it` points into `element` and stays valid for the
        // reads below.
        once.erase("repeat");
        glm::vec2 step(0.0f);
        int first = 0;
        if (!objectWith(*it, where + " repeat", {"count", "each", "step", "first"})) return {once};
        readVec2(*it, "step", step, where + " repeat");
        readNumber(*it, "first", first, where + " repeat");
        std::vector<Values> rows;
        // With faulty repeat settings the element still appears once, at its own position and with
        // its placeholders left as written.
        if (!readRows(*it, where + " repeat", rows)) return {once};
        glm::vec2 position(0.0f);
        // Read before any value is put in, so the position has to be written as numbers, not as a
        // "{key}".
        readVec2(once, "position", position, where);
        std::vector<Json> copies;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int index = first + static_cast<int>(i);
            // Added after the row's own values. With "first" 5, the third copy (i = 2) gets index
            // "7" and number "8".
            rows[i].emplace_back("index", std::to_string(index));  // texts, as in names
            rows[i].emplace_back("number", std::to_string(index + 1));
            Json copy = substituted(once, rows[i]);
            // Worked out from the starting position each time: [10, 0] with step [0, -40] puts the
            // third copy at [10, -80]. It replaces the copy's position, or adds one where the
            // element had none.
            const glm::vec2 at = position + step * static_cast<float>(i);
            copy["position"] = {at.x, at.y};
            copies.push_back(std::move(copy));
        }
        return copies;
    }

    using Values = std::vector<std::pair<std::string, Json>>;  // "{key}" and what replaces it

    /// The copies' own values: "count" empty rows or one row per entry of "each".
    bool readRows(const Json& repeat, const std::string& where, std::vector<Values>& rows) {
        auto count = repeat.find("count");
        auto each = repeat.find("each");
        if (each != repeat.end()) {
            if (count != repeat.end()) {
                fault(where, "give 'count' or 'each', not both");
                return false;
            }
            // An empty list is a fault too, just as a count of 0 is.
            if (!each->is_array() || each->empty() || each->size() > static_cast<size_t>(kMostRepeats)) {
                fault(where, "field 'each' must be a list of 1 to " + std::to_string(kMostRepeats) + " objects");
                return false;
            }
            for (size_t i = 0; i < each->size(); ++i) {
                const Json& entry = (*each)[i];
                if (!entry.is_object()) {
                    fault(where, "entry " + std::to_string(i) + " of 'each' must be an object of \"key\": value");
                    return false;
                }
                Values values;
                for (auto& [key, value] : entry.items()) {
                    // valueOf returns the first match and repeated adds its own two values last,
                    // so an entry's "index" or "number" would hide them. Only that key is dropped;
                    // the row still counts.
                    if (key == "index" || key == "number") {
                        fault(where, "entry " + std::to_string(i) + " of 'each': '" + key + "' is the copy's own");
                        continue;
                    }
                    values.emplace_back(key, value);
                }
                rows.push_back(std::move(values));
            }
            return true;
        }
        // The kind is checked before the range, so a text or a fraction such as 2.5 is refused
        // without being compared.
        if (count == repeat.end() || !count->is_number_integer() || *count < 1 || *count > kMostRepeats) {
            fault(where, "field 'count' must be a whole number from 1 to " + std::to_string(kMostRepeats));
            return false;
        }
        // Rows with no values of their own; repeated adds the index and number to each.
        rows.resize(count->get<size_t>());
        return true;
    }

    // The first match wins, so the order in which values were added matters. The pointer leads
    // into `values` and lasts no longer than it.
    static const Json* valueOf(const Values& values, std::string_view key) {
        for (const auto& [name, value] : values)
            if (name == key) return &value;
        return nullptr;
    }

    /// Replaces each "{key}" once, in one pass: a value's own braces stay as they are.
    static Json substitutedText(const std::string& text, const Values& values) {
        std::string out;
        size_t from = 0;
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
            const size_t close = text.find('}', open);
            // A brace that is not closed is ordinary text; the return below adds it with the rest.
            if (close == std::string::npos) break;
            const Json* value = valueOf(values, std::string_view(text).substr(open + 1, close - open - 1));
            if (!value) {
                // An unknown key is kept as written, but only its opening brace is passed over, so
                // a key inside it is still found: with index 3, "{{index}" becomes "{3".
                out += text.substr(from, open + 1 - from);
                from = open + 1;
                continue;
            }
            // Keeps the value's kind: "{size}" with the value [10, 20] becomes a list that
            // readVec2 accepts, while the same key inside a longer text is written out as text.
            if (open == 0 && close + 1 == text.size()) return *value;  // the whole text: the value itself
            out += text.substr(from, open - from);
            out += value->is_string() ? value->get<std::string>() : value->dump();
            from = close + 1;
        }
        return out + text.substr(from);
    }

    // Works on a copy and goes down through objects and lists, replacing in values but not in
    // object keys. Numbers, flags and null come back unchanged.
    static Json substituted(const Json& json, const Values& values) {
        if (json.is_string()) return substitutedText(json.get<std::string>(), values);
        Json out = json;
        if (!out.is_structured()) return out;
        for (auto item = out.begin(); item != out.end(); ++item) {
            // A nested repeated element numbers its own copies.
            if (item->is_object() && item->contains("repeat")) {
                // Its other values are filled in now, its "repeat" settings included, so "count":
                // "{n}" can take a number from the outer row. Where both levels define the same
                // key, the outer value has already replaced it by the time the inner rows are
                // read.
                Values outer;
                for (const auto& kv : values)
                    if (kv.first != "index" && kv.first != "number") outer.push_back(kv);
                *item = substituted(*item, outer);
            } else {
                *item = substituted(*item, values);
            }
        }
        return out;
    }

    void readChild(const Json& child, size_t i, const std::string& parentPath, std::vector<ElementSpec>& children) {
        ElementSpec spec;
        // A name that is not a text is treated like a missing one. value() needs an object, which
        // readChildren has made sure of.
        spec.name = child.value("name", Json()).is_string() ? child["name"].get<std::string>() : std::string();
        if (spec.name.empty()) {
            // The made-up name keeps the paths below it usable: the third element of a list
            // becomes "Element2".
            spec.name = "Element" + std::to_string(i);
            fault("element " + std::to_string(i) + " of '" + parentPath + "'", "has no \"name\"");
        }
        // A repeated name is reported once for each earlier sibling that has it, but the element
        // is kept. BuiltScreen::find then returns the first of them, so the others cannot be
        // reached by that path.
        for (const ElementSpec& sibling : children)
            if (sibling.name == spec.name) fault("element '" + parentPath + spec.name + "'", "name used twice");
        readElement(child, parentPath + spec.name, spec);
        children.push_back(std::move(spec));
    }

    void readElement(const Json& json, const std::string& path, ElementSpec& e) {
        const std::string where = "element '" + path + "'";
        checkKeys(json, where,
                  {"name", "anchor", "anchorMin", "anchorMax", "stretch", "pivot", "position", "size", "active", "template",
                   "image", "text", "button", "layout", "touch", "children", "repeat"});
        glm::vec2 anchor;
        // `anchor` has no value until readVec2 returns true. It sets both corners, and "anchorMin"
        // or "anchorMax" may then change one of them.
        if (readVec2(json, "anchor", anchor, where)) e.anchorMin = e.anchorMax = anchor;
        readVec2(json, "anchorMin", e.anchorMin, where);
        readVec2(json, "anchorMax", e.anchorMax, where);
        bool stretch = false;
        readBool(json, "stretch", stretch, where);
        // Replaces the anchors read above, but comes before "size", which can still adjust the
        // result: the size is what the element has beyond its parent, so [-20, -20] makes it 20
        // units smaller each way.
        if (stretch) {
            e.anchorMin = glm::vec2(0.0f);
            e.anchorMax = glm::vec2(1.0f);
            e.size = glm::vec2(0.0f);
        }
        readVec2(json, "pivot", e.pivot, where);
        readVec2(json, "position", e.position, where);
        readVec2(json, "size", e.size, where);
        readBool(json, "active", e.active, where);
        readBool(json, "template", e.isTemplate, where);
        if (auto it = json.find("image"); it != json.end()) e.image = readImage(*it, where + " image");
        if (auto it = json.find("text"); it != json.end()) e.text = readText(*it, where + " text");
        if (auto it = json.find("button"); it != json.end()) {
            std::string action;
            // A button that is not an object falls through with an empty action and gets the same
            // message. Without an action `buttonAction` stays unset, and the builder adds no
            // Button.
            if (it->is_object()) {
                checkKeys(*it, where + " button", {"action"});
                readString(*it, "action", action, where + " button");
            }
            if (action.empty())
                fault(where + " button", "needs {\"action\": \"name\"}, the action the button emits");
            else
                e.buttonAction = action;
            // Set before "touch" is read, so an explicit "touch" on the same element overrides it.
            e.touch = Touch::Control;
        }
        if (auto it = json.find("layout"); it != json.end()) e.horizontalLayout = readLayoutGroup(*it, where + " layout");
        std::string touch;
        // An unknown word comes back empty, so none of the tests below applies and the earlier
        // touch kind stays.
        readChoice(json, "touch", touch, where, {"control", "surface", "backdrop"});
        if (touch == "control") e.touch = Touch::Control;
        if (touch == "surface") e.touch = Touch::Surface;
        if (touch == "backdrop") e.touch = Touch::Backdrop;
        e.children = readChildren(json, path + "/");
    }

    // Each sprite named here needs its case in the builder's sprite(), and each fill word its case
    // in addImage. If the JSON is not an object, an image with default settings is still returned,
    // so the element gets one.
    ImageSpec readImage(const Json& json, const std::string& where) {
        ImageSpec image;
        if (!objectWith(json, where, {"color", "sprite", "raycast", "fill", "fillAmount"})) return image;
        readColor(json, "color", image.color, where);
        readChoice(json, "sprite", image.sprite, where, {"disc", "ring", "roundedRect"});
        readBool(json, "raycast", image.raycast, where);
        readChoice(json, "fill", image.fill, where, {"horizontal", "vertical", "radial"});
        readNumber(json, "fillAmount", image.fillAmount, where);
        return image;
    }

    TextSpec readText(const Json& json, const std::string& where) {
        TextSpec text;
        if (!objectWith(json, where, {"string", "size", "color", "align", "wrap"})) return text;
        readString(json, "string", text.string, where);
        readNumber(json, "size", text.size, where);
        readColor(json, "color", text.color, where);
        readAlign(json, "align", text.align, where);
        readBool(json, "wrap", text.wrap, where);
        return text;
    }

    LayoutGroupSpec readLayoutGroup(const Json& json, const std::string& where) {
        LayoutGroupSpec group;
        if (!objectWith(json, where,
                        {"type", "spacing", "padding", "align", "controlWidth", "controlHeight", "expandWidth",
                         "expandHeight"}))
            return group;
        // Only checked, not stored: "horizontal" is the one kind there is, and leaving the type
        // out means the same.
        std::string type;
        readChoice(json, "type", type, where, {"horizontal"});
        readNumber(json, "spacing", group.spacing, where);
        if (auto it = json.find("padding"); it != json.end()) {
            // Taken whole or not at all: with three numbers, or a text among the four, the default
            // padding stays.
            if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
                (*it)[2].is_number() && (*it)[3].is_number())
                for (int i = 0; i < 4; ++i) group.padding[i] = (*it)[i].get<float>();
            else
                fault(where, "field 'padding' must be four numbers [left, right, top, bottom]");
        }
        readAlign(json, "align", group.align, where);
        readBool(json, "controlWidth", group.controlWidth, where);
        readBool(json, "controlHeight", group.controlHeight, where);
        readBool(json, "expandWidth", group.expandWidth, where);
        readBool(json, "expandHeight", group.expandHeight, where);
        return group;
    }
};

}  // namespace

// The palette goes in before the screen's own colours, so the screen wins where both define a
// name. A palette that is not an object is passed over without a fault; the colours it would have
// held are then reported wherever an element uses them.
ScreenLayout parseScreenLayout(const nlohmann::ordered_json& json, std::string_view source,
                               const nlohmann::ordered_json& palette, std::vector<std::string>* faults) {
    LayoutReader reader(source, faults);
    if (palette.is_object()) reader.addColors(palette.value("colors", Json()), "palette");
    return reader.read(json);
}

ScreenLayout loadScreenLayout(std::string_view path, std::vector<std::string>* faults) {
    Json palette;  // read with each screen: screens open rarely, and the asset folder may change
    // A missing palette is not a fault in itself, since a screen may bring its own colours or use
    // literal ones.
    if (!Resources::loadJson("ui/Colors", palette)) palette = Json::object();
    std::string source(path);
    // Messages name the resolved file where there is one, and the path as asked for otherwise.
    if (auto file = Resources::resolve(path, ".json")) source = file->string();
    Json json;
    std::string error;
    if (!Resources::loadJson(path, json, &error)) {
        if (faults) faults->push_back(error);
        ScreenLayout empty;
        // The part after the last '/': "ui/Hud" gives "Hud". Without a slash rfind returns npos,
        // and npos + 1 wraps to 0, which keeps the whole path. The caller gets a layout with just
        // this name and has to look at `faults` to tell that loading failed.
        empty.name = std::string(path.substr(path.rfind('/') + 1));
        return empty;
    }
    ScreenLayout layout = parseScreenLayout(json, source, palette, faults);
    if (layout.name.empty()) layout.name = std::string(path.substr(path.rfind('/') + 1));
    return layout;
}

}  // namespace tw::ui
