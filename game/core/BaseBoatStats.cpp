/*
 * Looks up the level span of one upgradeable stat and checks the numbers and list sizes of a
 * parsed ship catalogue. checkRecord takes its last arguments mostly from default-constructed
 * records, so changing a default member value in the header changes what is passed here as well.
 */
#include "game/core/BaseBoatStats.h"
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

namespace tide {

std::array<int, 2> BaseBoatStats::GetMinMaxLevelRange(BoatStatType type) const {
    for (const auto& stat : availableUpgradeStats)
        if (stat.type == type) return {stat.minLevel, stat.maxLevel};
    tw::Log::warning("Could not find min max levels for requested type " + boatStatTypeName(type));
    return {1, 2};
}

void checkRecord(ScriptableBoats& catalogue, tw::Resources::RecordCheck& check) {
    check.atLeast("boats", catalogue.boats.size(), 1);
    const BaseBoatStats defaults;
    for (size_t i = 0; i < catalogue.boats.size(); ++i) {
        BaseBoatStats& boat = catalogue.boats[i];
        const std::string at = "boats[" + std::to_string(i) + "].";
        check.inRange(at + "price", boat.price, 0, 100000000, defaults.price);
        check.inRange(at + "initialFuelCapacity", boat.initialFuelCapacity, 1, 1000000, defaults.initialFuelCapacity);
        check.atLeast(at + "availableUpgradeStats", boat.availableUpgradeStats.size(), 1);
        check.atLeast(at + "skins", boat.skins.size(), 1);
        for (size_t k = 0; k < boat.availableUpgradeStats.size(); ++k) {
            InitialBoatStat& stat = boat.availableUpgradeStats[k];
            const std::string s = at + "availableUpgradeStats[" + std::to_string(k) + "].";
            check.inRange(s + "minLevel", stat.minLevel, 0, 100, InitialBoatStat{}.minLevel);
            // The lower bound is this stat's own minLevel, so this has to follow the check of
            // minLevel. The last argument moves with it: minLevel 1 gives max(1, 3) = 3, while
            // minLevel 5 gives 5, which keeps it from falling below the lower bound.
            check.inRange(s + "maxLevel", stat.maxLevel, stat.minLevel, 100, std::max(stat.minLevel, InitialBoatStat{}.maxLevel));
        }
        for (size_t k = 0; k < boat.skins.size(); ++k)
            check.inRange(at + "skins[" + std::to_string(k) + "].cost", boat.skins[k].cost, 0, 100000000, 0);
    }
}

}  // namespace tide
