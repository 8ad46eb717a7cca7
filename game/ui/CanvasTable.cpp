#include "game/ui/CanvasTable.h"

#include "engine/core/Log.h"
#include "game/core/AssetRecords.h"

namespace tide {

int canvasSortOrder(std::string_view name, int fallback) {
    if (const CanvasDefinition* d = AssetRecords::get().record<CanvasDefinitions>().find(name)) return d->sortOrder;
    tw::Log::warning(std::string(CanvasDefinitions::assetPath) + ": canvases: no canvas '" + std::string(name) +
                     "'; it is drawn at " + std::to_string(fallback));
    return fallback;
}

}  // namespace tide
