/*
 * Repairs the canvas table's unknown makers and looks up a canvas's sort order, falling back to
 * the caller's number.
 */
#include "game/ui/CanvasTable.h"

#include "engine/core/Log.h"
#include "game/core/AssetRecords.h"

namespace tide {

void checkRecord(CanvasDefinitions& table, tw::Resources::RecordCheck& check) {
    for (CanvasDefinition& d : table.canvases)
        if (d.madeBy != "scene" && d.madeBy != "layout" && d.madeBy != "code") {
            // Reported before madeBy is overwritten, so the message still quotes the wrong value.
            check.fault("canvases", "canvas '" + d.name + "' is made by '" + d.madeBy +
                                        "', not by the scene, a layout or code; the scene makes it");
            d.madeBy = "scene";
        }
}

int canvasSortOrder(std::string_view name, int fallback) {
    // Names are matched exactly, and of two entries with one name the first counts.
    if (const CanvasDefinition* d = AssetRecords::get().record<CanvasDefinitions>().find(name)) return d->sortOrder;
    tw::Log::warning(std::string(CanvasDefinitions::assetPath) + ": canvases: no canvas '" + std::string(name) +
                     "'; it is drawn at " + std::to_string(fallback));
    return fallback;
}

}  // namespace tide
