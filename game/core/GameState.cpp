#include "game/core/GameState.h"

#include "engine/persist/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/shop/SavedBoatStatsHelper.h"

namespace tide {

const std::map<std::type_index, std::string>& GameState::saveKeys() {
    static const std::map<std::type_index, std::string> keys{
        {std::type_index(typeid(GameSaveData_v1)), PreferenceKeys::saveRecordV1}};
    return keys;
}

void GameState::LoadData() {
    if (loaded) return;
    const std::string& key = saveKeys().at(std::type_index(typeid(GameSaveData_v1)));
    tw::PreferenceStore& store = tw::Preferences::store();
    std::string text = store.getString(key, "");
    if (text.empty()) text = "{}";
    GameSaveData_v1 record;
    std::string error;
    if (!tw::fromJsonText(text, record, &error)) {
        // Keep the unreadable text before anything can overwrite it.
        std::string backupKey = PreferenceKeys::unreadableSaveBackup;
        for (int n = 2; store.hasKey(backupKey); ++n)
            backupKey = std::string(PreferenceKeys::unreadableSaveBackup) + "." + std::to_string(n);
        if (store.setString(backupKey, text)) {
            tw::Log::error("The save record under " + key + " could not be read (" + error + "); kept it under " +
                           backupKey + " and started from defaults");
        } else {
            saveBlocked_ = true;
            tw::Log::error("The save record under " + key + " could not be read (" + error +
                           ") nor backed up; started from defaults and will not overwrite it");
        }
        record = GameSaveData_v1{};
    }
    saveVars = std::move(record);
    loaded = true;
}

bool GameState::SaveGame() {
    if (!saveVars) return false;
    if (saveBlocked_) {
        tw::Log::error("Not saving: the unreadable save record could not be backed up");
        return false;
    }
    const std::string& key = saveKeys().at(std::type_index(typeid(GameSaveData_v1)));
    return tw::Preferences::store().setString(key, tw::toJsonText(*saveVars));
}

GameSaveData_v1& GameState::GetSavedData() {
    LoadData();
    ValidateFields();
    return *saveVars;
}

void GameState::ValidateFields() {
    if (auto* helper = SavedBoatStatsHelper::instance()) (void)helper->GetSyncedBoatStatsForBoat("small");
}

GameSaveData_v1& GameState::data() {
    LoadData();
    return *saveVars;
}

}  // namespace tide
