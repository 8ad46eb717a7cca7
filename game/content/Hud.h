#pragma once
// Builds the top-level interface canvases of the game scene (data asset "ui/Canvases"), the
// money display on the score canvas, the sailing controls on the in-game canvas and the delivery
// summary on a canvas of its own. The asset also holds the markers' tuning (how far a port keeps
// its name on its plate).
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tw {
class Engine;
}

namespace tide {

class CanvasManager;
class GameManager;

/// One top-level canvas: drawn in increasing sort order; inactive ones wait for their page.
struct CanvasDefinition {
    std::string name;
    int sortOrder = 0;
    bool active = true;
    float match = 0.5f;        // width (0) to height (1) match of the 1920×1080 reference
    float narrowMatch = 0.0f;  // the match in a window narrower than the reference
};

/// The markers over the sailing view.
struct MarkerSettings {
    float plateNameWithin = 1250.0f;  // m: a port in view farther off shows only its symbol
};

struct CanvasDefinitions {
    static constexpr const char* assetPath = "ui/Canvases";
    std::vector<CanvasDefinition> canvases;
    MarkerSettings markers;
};

TW_JSON_RECORD(CanvasDefinition, name, sortOrder, active, match, narrowMatch)
TW_JSON_RECORD(MarkerSettings, plateNameWithin)
TW_JSON_RECORD(CanvasDefinitions, canvases, markers)

/// Returns the canvas manager it made, for the screens built on its canvases afterwards.
CanvasManager& buildHud(tw::Engine& engine, GameManager& manager);

}  // namespace tide
