/*
 * Answers ownership and level questions by scanning the saved upgrade entries, where the first
 * match decides.
 */
#include "game/core/SavedBoatStats.h"

#include "game/core/BaseBoatStatsHelper.h"

namespace tide {

bool SavedBoatStats::GetIsBought() const {
    for (const auto& stat : boughtUpgrades)
        if (stat.type == BoatStatType::purchased) return stat.level != 0;
    return false;  // data without a purchased stat: not owned
}

int SavedBoatStats::GetSavedStatLevel(BoatStatType type) const {
    for (const auto& stat : boughtUpgrades)
        if (stat.type == type) return stat.level;
    // A saved level 0 is returned above as it is; only a missing entry gets here.
    if (auto* base = BaseBoatStatsHelper::instance()) return base->GetInitialLevelForStat(boatId, type);
    return 1;
}

}  // namespace tide
