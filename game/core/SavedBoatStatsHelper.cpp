/*
 * Finds, creates, repairs and stores the per-ship records held in the game state's syncedBoatStats
 * list. A lookup scans that list and, on a miss, builds a record from the base stats, stores it
 * and returns it. The pointers handed out lead into that list, so one must not be kept while
 * another ship is added, which can move the elements.
 */
#include "game/core/SavedBoatStatsHelper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/BaseBoatStatsHelper.h"

namespace tide {
namespace {

void ensureContains(std::vector<std::string>& ids, const char* id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

SavedBoatStats* SavedBoatStatsHelper::GetSyncedBoatStatsForBoat(std::string_view boatId) {
    GameState* state = GameState::instance();
    if (!state) return nullptr;
    for (auto& record : state->data().syncedBoatStats)
        if (record.boatId == boatId) return &ValidateFields(record);
    if (SavedBoatStats* created = CreateNewSyncedBoatStatsFromBaseStats(boatId)) return &ValidateFields(*created);
    tw::Log::error("Critical error! Tried to find information on boat id " + std::string(boatId) +
                   " but boatbasetats does not have such an id!");
    return nullptr;
}

// Works in place and does not save; a second pass changes nothing.
SavedBoatStats& SavedBoatStatsHelper::ValidateFields(SavedBoatStats& currentStats) {
    if (currentStats.currentSkinId.empty()) currentStats.currentSkinId = "default";
    ensureContains(currentStats.boughtSkins, "default");
    if (currentStats.currentFlagId.empty()) currentStats.currentFlagId = "default";
    ensureContains(currentStats.boughtFlags, "default");
    return currentStats;
}

SavedBoatStats* SavedBoatStatsHelper::CreateNewSyncedBoatStatsFromBaseStats(std::string_view boatId) {
    BaseBoatStatsHelper* baseHelper = BaseBoatStatsHelper::instance();
    const BaseBoatStats* base = baseHelper ? baseHelper->GetBaseBoatStatsForId(boatId) : nullptr;
    if (!base) return nullptr;
    SavedBoatStats record;
    record.boatId = base->boatID;
    // Each stat starts at its minLevel: a purchased stat with minLevel 1 makes the ship owned from
    // the start, with 0 it does not.
    for (const auto& stat : base->availableUpgradeStats) record.boughtUpgrades.push_back({stat.type, stat.minLevel});
    record.fuelLevel = base->initialFuelCapacity;
    return SaveNewSyncedBoatStats(record);
}

SavedBoatStats* SavedBoatStatsHelper::SaveNewSyncedBoatStats(const SavedBoatStats& newStats) {
    GameState* state = GameState::instance();
    if (!state) return nullptr;
    auto& list = state->data().syncedBoatStats;
    SavedBoatStats* slot = nullptr;
    for (auto& record : list)
        if (record.boatId == newStats.boatId) {
            // SaveNewSyncedBoatStat passes the list's own element, already changed in place;
            // copying it onto itself is skipped.
            if (&record != &newStats) record = newStats;
            slot = &record;
            break;
        }
    if (!slot) {
        list.push_back(newStats);
        // Taken after push_back, which may reallocate the list.
        slot = &list.back();
    }
    state->SaveGame();
    return slot;
}

void SavedBoatStatsHelper::SaveNewSyncedBoatStat(std::string_view boatId, BoatStatType type, int value) {
    SavedBoatStats* record = GetSyncedBoatStatsForBoat(boatId);
    if (!record) return;
    bool found = false;
    // There is no break: duplicates all get the value, so readers that stop at the first entry
    // agree with the rest.
    for (auto& stat : record->boughtUpgrades)
        if (stat.type == type) {
            stat.level = value;
            found = true;
        }
    if (!found) record->boughtUpgrades.push_back({type, value});
    SaveNewSyncedBoatStats(*record);
}

SavedBoatStats* syncedBoatStatsOf(std::string_view boatId) {
    auto* helper = SavedBoatStatsHelper::instance();
    return helper ? helper->GetSyncedBoatStatsForBoat(boatId) : nullptr;
}

}  // namespace tide
