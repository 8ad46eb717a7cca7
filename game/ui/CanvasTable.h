#pragma once
// Every interface canvas of the game and the order they are drawn in, in one table (data asset
// "ui/Canvases"): the top-level canvases the scene makes (the screens are built on them), the
// canvases a screen's layout makes for itself (named by the layout, "ui/Docking") and those a
// builder makes (the ports' markers). It also lists the scene's screens in the order they are
// opened, each on its canvas, and the tuning of the markers over the sailing view.
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "engine/resources/Resources.h"

namespace tide {

/// One canvas: drawn in increasing sort order; inactive ones wait for their page.
struct CanvasDefinition {
    std::string name;
    int sortOrder = 0;
    std::string madeBy = "scene";  // "scene", "layout" (the layout named `name`) or "code"
    bool active = true;
    float match = 0.5f;        // width (0) to height (1) match of the 1920×1080 reference
    float narrowMatch = 0.0f;  // the match in a window narrower than the reference
};

/// A screen of the scene: the name its builder is registered under (its layout's, "Sailing")
/// and the top-level canvas it is built on (none for a screen that is a canvas of its own).
struct ScreenPlacement {
    std::string layout;
    std::string canvas;
};

/// The markers over the sailing view.
struct MarkerSettings {
    float plateNameWithin = 1250.0f;  // m: a port farther off shows only its symbol on its plate
};

struct CanvasDefinitions {
    static constexpr const char* assetPath = "ui/Canvases";
    std::vector<CanvasDefinition> canvases;
    std::vector<ScreenPlacement> screens;
    MarkerSettings markers;

    /// The entry named `name`, or none.
    const CanvasDefinition* find(std::string_view name) const {
        for (const CanvasDefinition& d : canvases)
            if (d.name == name) return &d;
        return nullptr;
    }
};

TW_JSON_RECORD(CanvasDefinition, name, sortOrder, madeBy, active, match, narrowMatch)
TW_JSON_RECORD(ScreenPlacement, layout, canvas)
TW_JSON_RECORD(MarkerSettings, plateNameWithin)
TW_JSON_RECORD(CanvasDefinitions, canvases, screens, markers)

/// A canvas made by nobody is named, and made by the scene.
void checkRecord(CanvasDefinitions& table, tw::Resources::RecordCheck& check);

/// The sort order the table gives the canvas `name`; `fallback`, with a warning naming the
/// table, when it has none.
int canvasSortOrder(std::string_view name, int fallback);

}  // namespace tide
