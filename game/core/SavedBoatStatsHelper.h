#pragma once
// Keeps the saved record of each ship in step with its base stats and writes it into the save
// record. Records are made on first request, from the base stats, and saved at once.
#include <string_view>

#include "game/core/Singleton.h"
#include "game/core/SavedBoatStats.h"

namespace tide {

class SavedBoatStatsHelper : public Singleton<SavedBoatStatsHelper> {
public:
    /// The saved record of the ship (made and saved when missing), repaired; none for an
    /// unknown id (with an error).
    SavedBoatStats* GetSyncedBoatStatsForBoat(std::string_view boatId);
    /// Gives the record the "default" skin and flag (owned and, when unset, in use).
    SavedBoatStats& ValidateFields(SavedBoatStats& currentStats);
    /// A new record from the base stats, saved; none when the id is unknown.
    SavedBoatStats* CreateNewSyncedBoatStatsFromBaseStats(std::string_view boatId);
    /// Replaces the record with the same boatId (or appends it), then saves the game.
    SavedBoatStats* SaveNewSyncedBoatStats(const SavedBoatStats& newStats);
    /// Sets every entry of that stat (appending one when absent), then saves.
    void SaveNewSyncedBoatStat(std::string_view boatId, BoatStatType type, int value);
};

/// The synced record of that ship through the helper of the scene; none without a helper or
/// for an unknown id.
SavedBoatStats* syncedBoatStatsOf(std::string_view boatId);

}  // namespace tide
