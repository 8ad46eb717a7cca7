#pragma once
// What the player has done with one ship: bought or not, stat levels, skins and flags.
// Part of the save record (the list syncedBoatStats).
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/core/BoatStatType.h"

namespace tide {

struct SavedBoatStat {
    BoatStatType type = BoatStatType::purchased;
    int level = 0;
};

struct SavedBoatStats {
    std::string boatId;
    int fuelLevel = 100;
    std::vector<SavedBoatStat> boughtUpgrades;
    std::vector<std::string> boughtSkins;
    std::string currentSkinId = "default";
    std::vector<std::string> boughtFlags;
    std::string currentFlagId = "default";

    /// True when the first `purchased` entry has a level other than 0 (false without one).
    bool GetIsBought() const;
    /// The level of the first entry of this type, else the ship's authored initial level.
    int GetSavedStatLevel(BoatStatType type) const;
};

TW_JSON_RECORD(SavedBoatStat, type, level)
TW_JSON_RECORD(SavedBoatStats, boatId, fuelLevel, boughtUpgrades, boughtSkins, currentSkinId, boughtFlags,
               currentFlagId)

}  // namespace tide
