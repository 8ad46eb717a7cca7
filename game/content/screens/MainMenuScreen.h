#pragma once
// The menu button with the sailing controls (layout "ui/MenuButton") and the main menu with its
// settings and about pages on the main-menu canvas (layout "ui/MainMenu"), closed at first.
namespace tw {
class Engine;
}

namespace tide {

class CanvasManager;
class MainMenu;

/// None when the menu's layout or canvas is missing.
MainMenu* buildMainMenuScreen(tw::Engine& engine, CanvasManager& canvases);

}  // namespace tide
