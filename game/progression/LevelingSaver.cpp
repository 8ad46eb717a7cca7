/*
 * Keeps a port's progress in step with the save data, where records are found by the port's name.
 * Loading hands a copy of the record to the leveling system, and the system's announcements come
 * back through DoSaveProgress. Without a save state, loading falls back to XP 0 at level 1 and
 * saving does nothing.
 */
#include "game/progression/LevelingSaver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/progression/LevelingSystem.h"

namespace tide {
namespace {

// The result points into the vector, so it must not be kept across an append, which can move the
// records.
PortSaveData* findRecord(GameSaveData_v1& save, const std::string& portName) {
    auto it = std::find_if(save.portSaveData.begin(), save.portSaveData.end(),
                           [&](const PortSaveData& r) { return r.portId == portName; });
    return it == save.portSaveData.end() ? nullptr : &*it;
}

PortSaveData& appendRecord(GameSaveData_v1& save, const std::string& portName) {
    tw::Log::log("Creating new port save data.");
    save.portSaveData.push_back(PortSaveData{portName, 0, 1});
    return save.portSaveData.back();
}

/// The save record, or none (with a warning) once the save state is gone.
GameSaveData_v1* saveRecord() {
    GameState* state = GameState::instance();
    if (!state) {
        tw::Log::warning("No save state; port progress is neither loaded nor saved");
        return nullptr;
    }
    state->LoadData();
    return &state->data();
}

}  // namespace

void LevelingSaver::start() {
    if (!levelingSystem) {
        tw::Log::error("A leveling saver has no leveling system to load and save", this);
        return;
    }
    // Listening before loading lets a corrected value reach the save: a stored XP of 500 at level
    // 1 is clamped to 300, the announcement differs from the record, and 300 is written.
    levelingSystem->onNewXpReached.add(this, &LevelingSaver::DoSaveProgress);
    LoadSavedData();
}

void LevelingSaver::LoadSavedData() {
    const PortSaveData record = GetPortSaveDataCurrentPort();
    if (LevelingSystem* system = levelingSystem.get()) system->DoSetSavedProgress(record.xp, record.level);
}

PortSaveData LevelingSaver::GetPortSaveDataCurrentPort() { return GetPortSaveData(portId); }

PortSaveData LevelingSaver::GetPortSaveData(Destination _port) {
    const std::string name = destinationName(_port);
    GameSaveData_v1* save = saveRecord();
    if (!save) return PortSaveData{name, 0, 1};
    if (const PortSaveData* record = findRecord(*save, name)) return *record;
    // A copy, as callers get values and not a reference into the vector.
    PortSaveData created = appendRecord(*save, name);
    GameState::instance()->SaveGame();
    return created;
}

PortSaveData LevelingSaver::CreateNewPortSaveData() {
    const std::string name = destinationName(portId);
    GameSaveData_v1* save = saveRecord();
    if (!save) return PortSaveData{name, 0, 1};
    appendRecord(*save, name);
    return *findRecord(*save, name);
}

void LevelingSaver::DoSaveProgress(int _xp, int _level, int /*_nextLevelXp*/) {
    const std::string name = destinationName(portId);
    GameSaveData_v1* save = saveRecord();
    if (!save) return;
    PortSaveData* record = findRecord(*save, name);
    // A record appended here starts at XP 0, level 1, and is then compared and filled like one
    // that was found.
    if (!record) record = &appendRecord(*save, name);
    if (record->xp == _xp && record->level == _level) return;  // stored already (the load's echo)
    record->xp = _xp;
    record->level = _level;
    GameState::instance()->SaveGame();
}

}  // namespace tide
