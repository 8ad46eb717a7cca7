#pragma once
// Builds the top-level interface canvases of the game scene from the canvas table ("ui/Canvases",
// game/ui/CanvasTable.h) and opens the scene's screens by name, in the table's order, each on its
// canvas.
#include "game/ui/CanvasTable.h"

namespace tw {
class Engine;
}

namespace tide {

class CanvasManager;
struct ScreenBuild;

/// The canvases the scene makes, handed to the canvas manager it returns.
CanvasManager& buildCanvases(tw::Engine& engine);

/// Every screen of the table's `screens`, by the builder registered under its name.
void openScreens(ScreenBuild& build);

}  // namespace tide
