/*
 * Walks the pickup placements of the obstacle layout and hands each position to the placer of its
 * kind, which is made on first need and kept for the rest of the call.
 */
#include "game/content/SeaPickups.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/Obstacles.h"
#include "game/content/pickups/SeaPickupKind.h"
#include "game/core/AssetRecords.h"

namespace tide {

void buildSeaPickups(tw::Engine& engine, const std::shared_ptr<tw::Material>& material) {
    const ObstacleLayout* read = AssetRecords::get().find<ObstacleLayout>();
    // Returning here leaves no empty SeaPickups object in the scene.
    if (!read || read->pickups.empty()) return;
    tw::GameObject& root = engine.createObject("SeaPickups");
    PickupScene scene{engine, root.transform(), material};
    // Each kind's maker runs once, when its first pickup is placed; none for a kind nobody made.
    std::map<std::string, PickupPlacer> placers;
    for (const PickupPlacement& p : read->pickups) {
        auto placer = placers.find(p.kind);
        if (placer == placers.end()) {
            const PickupMaker* maker = PickupKinds::get().find(p.kind);
            if (!maker)
                tw::Log::warning(std::string(ObstacleLayout::assetPath) + ": pickups: unknown kind '" + p.kind +
                                 "'; skipped");
            // An unknown kind is stored with an empty placer, so its warning comes once and its
            // later placements are passed over quietly.
            placer = placers.emplace(p.kind, maker ? (*maker)(scene) : PickupPlacer{}).first;
        }
        if (placer->second) placer->second({p.position[0], p.position[1], p.position[2]});
    }
}

}  // namespace tide
