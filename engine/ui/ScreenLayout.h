#pragma once
// A screen described as data (a JSON asset under "ui/"): a tree of rectangles with anchors,
// images, texts with their exact strings, buttons with the action name they emit, layout groups,
// and colours used by name. Reading never fails hard: a fault is reported with the file, the
// element's path and the field, the field keeps its default, and the rest of the screen is read.
//
//     {"name": "Sailing", "colors": {"button": "#1d4e6bd9"},
//      "elements": [{"name": "SwitchViewButton", "anchor": [1, 1], "position": [-150, -220],
//                    "size": [220, 130], "image": {"color": "button", "sprite": "roundedRect"},
//                    "button": {"action": "switchView"}, "text": {"string": "View", "size": 40}}]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Color.h"
#include "engine/ui/TextLayout.h"

namespace tw::ui {

struct ImageSpec {
    Color color{1.0f};
    std::string sprite;  // "", "disc", "ring" or "roundedRect"
    bool raycast = true;
    std::string fill;    // "", "horizontal", "vertical" or "radial": a filled image
    float fillAmount = 1.0f;
};

struct TextSpec {
    std::string string;
    float size = 36.0f;  // canvas units
    Color color{1.0f};
    TextAnchor align = TextAnchor::MiddleCenter;
    bool wrap = false;
};

struct LayoutGroupSpec {
    float spacing = 0.0f;
    float padding[4] = {0, 0, 0, 0};  // left, right, top, bottom
    TextAnchor align = TextAnchor::UpperLeft;
    bool controlWidth = false, controlHeight = false, expandWidth = false, expandHeight = false;
};

/// How an element takes touches: a control is a target of its own (at least a finger wide, apart
/// from the others); a surface lies under the controls of its canvas, whichever page they are on
/// (a drag area); a backdrop shades the page under it and takes every tap it covers (a drawer's
/// backdrop that closes it).
enum class Touch { None, Control, Surface, Backdrop };

struct ElementSpec {
    std::string name;
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};  // anchored position, canvas units
    glm::vec2 size{100.0f};    // size delta, canvas units
    bool active = true;
    bool isTemplate = false;  // not built with the screen; its controller builds copies (list rows)
    std::optional<ImageSpec> image;
    std::optional<TextSpec> text;
    std::optional<std::string> buttonAction;
    std::optional<LayoutGroupSpec> horizontalLayout;
    Touch touch = Touch::None;
    std::vector<ElementSpec> children;
};

struct CanvasSpec {
    int sortOrder = 0;
    float match = 0.5f;
    float narrowMatch = 0.0f;
};

struct ScreenLayout {
    std::string name;                  // the root object's name
    std::optional<CanvasSpec> canvas;  // the screen is a canvas of its own
    std::vector<ElementSpec> elements;
};

/// Reads a layout from JSON. `source` names it in fault messages; `palette` holds the shared
/// named colours (a layout's own "colors" add to them). Each fault is logged as a warning and
/// appended to `faults` when given.
ScreenLayout parseScreenLayout(const nlohmann::ordered_json& json, std::string_view source,
                               const nlohmann::ordered_json& palette, std::vector<std::string>* faults = nullptr);

/// Reads the layout asset at `path` ("ui/Sailing") with the palette asset "ui/Colors". A missing
/// or broken file gives an empty screen named after the path, with the fault logged.
ScreenLayout loadScreenLayout(std::string_view path, std::vector<std::string>* faults = nullptr);

}  // namespace tw::ui
