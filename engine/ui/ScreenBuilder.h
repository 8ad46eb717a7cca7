#pragma once
// Builds a screen layout (ScreenLayout.h) into interface elements: one object with a rectangle
// per element, its image, text, button and layout group. The screen's controller then finds
// elements by name, answers the actions its buttons emit, and shows the screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ScreenLayout.h"

namespace tw {
class Engine;
}

namespace tw::ui {

class Button;
class RectTransform;

/// What one screen was built into.
struct BuiltScreen {
    struct Element {
        std::string path;  // names from the screen's root down, joined by '/': "BoatJoystick/Handle"
        Ref<RectTransform> rect;
        Touch touch = Touch::None;
    };
    struct ButtonAction {
        Ref<Button> button;
        std::string action;
    };

    Ref<RectTransform> root;
    std::vector<Element> elements;  // in building order, parents before children
    std::vector<ButtonAction> buttons;
    std::vector<ElementSpec> templates;  // the layout's templates, with their paths' parents
    std::vector<std::string> templateParents;

    /// The first element whose path is `path` or ends with "/" + `path` ("Handle",
    /// "BoatJoystick/Background/Handle"); none, with a warning naming the screen, when there is none.
    /// A text on an element with an image is on its child "Label".
    RectTransform* find(std::string_view path) const;
    /// Builds a copy of the template `name` under the element it sits in, named `copyName`; its
    /// elements and buttons join the screen's. None, with a warning, for an unknown template.
    RectTransform* instantiate(Engine& engine, std::string_view name, const std::string& copyName);
};

/// Builds the layout under `parent` (none: a root object), or as a canvas of its own when the
/// layout has one. The root is left inactive, so that the controller can wire its components
/// before they wake; activate it to show the screen.
BuiltScreen buildScreen(Engine& engine, const ScreenLayout& layout, RectTransform* parent = nullptr);

}  // namespace tw::ui
