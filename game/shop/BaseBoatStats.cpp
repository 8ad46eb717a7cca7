/*
 * Scans a ship's stats for a level range; the first entry of a repeated type wins.
 */
#include "game/shop/BaseBoatStats.h"

#include "engine/core/Log.h"

namespace tide {

std::array<int, 2> BaseBoatStats::GetMinMaxLevelRange(BoatStatType type) const {
    for (const auto& stat : availableUpgradeStats)
        if (stat.type == type) return {stat.minLevel, stat.maxLevel};
    tw::Log::warning("Could not find min max levels for requested type " + boatStatTypeName(type));
    return {1, 2};
}

}  // namespace tide
