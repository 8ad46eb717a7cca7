#pragma once
// Opens a screen of the game from its layout asset: builds it with the interface toolkit, gives
// every button the game's click sounds and routes the action each button emits to the screen's
// controller. A controller then finds its elements by name, wires its components and shows it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenBuilder.h"

namespace tide {

/// A controller's answers by action name. An empty answer: a component wired to the button
/// listens to it itself (the rescue offer's button is answered by the boat's controller).
using ScreenActions = std::vector<std::pair<std::string, std::function<void()>>>;

/// Builds the layout asset at `path` ("ui/Sailing") under `parent`, its root still inactive.
/// An action no answer is given for is logged with the screen's file.
tw::ui::BuiltScreen loadScreen(tw::Engine& engine, std::string_view path, tw::ui::RectTransform* parent,
                               const ScreenActions& actions);

/// The T on the element at `path`, or none (the lookup warns when the element is missing).
template <class T>
T* componentAt(const tw::ui::BuiltScreen& screen, std::string_view path) {
    tw::ui::RectTransform* rect = screen.find(path);
    return rect ? rect->gameObject().template getComponent<T>() : nullptr;
}

}  // namespace tide
