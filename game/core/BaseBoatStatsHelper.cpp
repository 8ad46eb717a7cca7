/*
 * Answers lookups in the ship catalogue by scanning it anew on each call, so a newly set boatData
 * counts from the next call. The skin and level lookups go through GetBaseBoatStatsForId, which
 * makes a missing catalogue behave there like an unknown ship.
 */
#include "game/core/BaseBoatStatsHelper.h"

#include "engine/core/Log.h"

namespace tide {

// The result points into the catalogue's own vector, so it must not be used after that catalogue
// is gone.
const BaseBoatStats* BaseBoatStatsHelper::GetBaseBoatStatsForId(std::string_view id) const {
    if (!boatData) return nullptr;
    for (const auto& boat : boatData->boats)
        if (boat.boatID == id) return &boat;
    return nullptr;
}

std::string BaseBoatStatsHelper::GetBoatSkinForSkinId(std::string_view boatId, std::string_view skinId) const {
    const BaseBoatStats* boat = GetBaseBoatStatsForId(boatId);
    if (boat)
        for (const auto& skin : boat->skins)
            if (skin.id == skinId) return skin.skin;
    tw::Log::warning("Could not find requested skin for boat, returning default skin!");
    if (boat)
        for (const auto& skin : boat->skins)
            if (skin.id == "default") return skin.skin;
    return {};
}

int BaseBoatStatsHelper::GetInitialLevelForStat(std::string_view id, BoatStatType type) const {
    if (const BaseBoatStats* boat = GetBaseBoatStatsForId(id))
        for (const auto& stat : boat->availableUpgradeStats)
            if (stat.type == type) return stat.minLevel;
    tw::Log::warning("The requested initial stat for type " + boatStatTypeName(type) +
                     " does not exist, returning 1");
    return 1;
}

int BaseBoatStatsHelper::GetIndexOfBoat(std::string_view boatId) const {
    int index = 0;
    if (!boatData) return index;
    // There is no early exit: with the ids a, b, a the answer for a is 2, though
    // GetBaseBoatStatsForId returns entry 0.
    for (size_t i = 0; i < boatData->boats.size(); ++i)
        if (boatData->boats[i].boatID == boatId) index = static_cast<int>(i);
    return index;
}

}  // namespace tide
