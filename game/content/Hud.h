#pragma once
// Builds the top-level interface canvases of the game scene (data asset "ui/Canvases"), the
// money display on the score canvas, the sailing controls on the in-game canvas and the delivery
// summary on a canvas of its own.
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

struct CanvasDefinitions {
    static constexpr const char* assetPath = "ui/Canvases";
    std::vector<CanvasDefinition> canvases;
};

TW_JSON_RECORD(CanvasDefinition, name, sortOrder, active, match, narrowMatch)
TW_JSON_RECORD(CanvasDefinitions, canvases)

/// Returns the canvas manager it made, for the screens built on its canvases afterwards.
CanvasManager& buildHud(tw::Engine& engine, GameManager& manager);

}  // namespace tide
