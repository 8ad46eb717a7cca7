/*
 * Moves the save record between the preference store and memory. LoadData fills saveVars once,
 * first setting aside a stored value it cannot fully use. Later changes are made in memory, and
 * SaveGame and SaveRecord mark what is to be written. commit turns those marks into one store
 * write, at once or when the outermost SaveBatch ends. saveBlocked_ keeps the save record from
 * being written for the rest of the run, while attached records can still be saved.
 */
#include "game/core/GameState.h"

#include "engine/persist/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SavedBoatStatsHelper.h"

namespace tide {
namespace {

const char* kindName(tw::StoredKind kind) { return kind == tw::StoredKind::integer ? "an integer" : "not text"; }

}  // namespace

const std::map<std::type_index, std::string>& GameState::saveKeys() {
    static const std::map<std::type_index, std::string> keys{
        {std::type_index(typeid(GameSaveData_v1)), PreferenceKeys::saveRecordV1}};
    return keys;
}

// Backup names are tried in order, the plain key first, then the same key with .2, .3 and so on
// until one is free, so an earlier backup is not overwritten.
bool GameState::keepAside(tw::PreferenceStore& store, const std::string& key, std::string& backupKey) {
    backupKey = PreferenceKeys::unreadableSaveBackup;
    for (int n = 2; store.hasKey(backupKey); ++n)
        backupKey = std::string(PreferenceKeys::unreadableSaveBackup) + "." + std::to_string(n);
    if (store.copyValue(key, backupKey)) return true;
    // Saving would overwrite the only copy of the player's progress: refuse it for this run.
    saveBlocked_ = true;
    return false;
}

// A missing value or an empty text gives defaults without a message. A value the store cannot read
// gives defaults and blocks saving. Any other failure fills in problem, which leads to the backup
// step after the switch.
void GameState::LoadData() {
    if (loaded) return;
    const std::string& key = saveKeys().at(std::type_index(typeid(GameSaveData_v1)));
    tw::PreferenceStore& store = tw::Preferences::store();
    GameSaveData_v1 record;
    std::string problem;  // why some or all of the stored record is not used
    std::vector<std::string> faults;
    switch (tw::StoredKind kind = store.kind(key)) {
        case tw::StoredKind::missing:
            break;
        case tw::StoredKind::unreadable:
            // The store has said why; whatever is there must not be written over.
            saveBlocked_ = true;
            tw::Log::error("The save record under " + key +
                           " cannot be read from the store; started from defaults and will not save over it");
            break;
        case tw::StoredKind::integer:
        case tw::StoredKind::other:
            problem = std::string("is ") + kindName(kind);
            break;
        case tw::StoredKind::text: {
            std::string text = store.getString(key, "");
            tw::json_record::Json json;
            std::string error;
            if (text.empty()) break;
            if (!tw::json_record::parseText(text, json, &error) || !json.is_object()) {
                if (error.empty()) error = "type must be object, but is " + std::string(json.type_name());
                problem = "could not be read (" + error + ")";
                break;
            }
            // Fields that can be read land in record even when others fail. A non-empty faults
            // list is what later tells a partly used record from one started from defaults.
            faults = tw::readJsonKeepingFaults(json, record);
            keepUnknownKeys(json, key);
            if (!faults.empty()) problem = "has fields that could not be read (" + tw::json_record::joinFaults(faults) + ")";
            break;
        }
    }
    if (!problem.empty()) {
        // Keep the stored value before anything can overwrite it.
        std::string backupKey;
        std::string outcome =
            faults.empty() ? "started from defaults" : "those fields start from their defaults, the rest is kept";
        if (keepAside(store, key, backupKey))
            tw::Log::error("The save record under " + key + " " + problem + "; kept it under " + backupKey + " and " + outcome);
        else
            tw::Log::error("The save record under " + key + " " + problem + "; it cannot be backed up, so " + outcome +
                           " and will not save over it");
        if (faults.empty()) record = GameSaveData_v1{};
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
    recordPending_ = true;
    // Inside a batch this returns true before anything is written, so true there means the save is
    // queued, not that the store took it.
    return batchDepth_ > 0 || commit();
}

bool GameState::SaveRecord(const std::string& key) {
    if (!attached_.contains(key)) return false;
    attachedPending_[key] = true;
    return batchDepth_ > 0 || commit();
}

void GameState::attachRecord(const std::string& key, std::function<std::string()> write) {
    if (write)
        attached_[key] = std::move(write);
    else {
        attached_.erase(key);
        // If the mark stayed, a writer attached later under the same key would run at the next
        // commit without a save having been asked for.
        attachedPending_.erase(key);
    }
}

// All texts are gathered first and handed over in a single setStrings call, so records changed
// together go out together. Having nothing to write counts as success.
bool GameState::commit() {
    std::vector<std::pair<std::string, std::string>> texts;
    if (recordPending_ && saveVars && !saveBlocked_)
        texts.emplace_back(saveKeys().at(std::type_index(typeid(GameSaveData_v1))), recordText());
    for (auto& [key, pending] : attachedPending_)
        if (pending)
            if (auto it = attached_.find(key); it != attached_.end())
                if (std::string text = it->second(); !text.empty()) texts.emplace_back(key, std::move(text));
    recordPending_ = false;
    attachedPending_.clear();
    if (texts.empty()) return true;
    std::vector<tw::PreferenceStore::TextWrite> writes;
    for (const auto& [key, text] : texts) writes.emplace_back(key, text);
    return tw::Preferences::store().setStrings(writes);
}

GameState::SaveBatch::SaveBatch() : state_(applicationIsQuitting() ? nullptr : GameState::instance()) {
    if (state_) ++state_->batchDepth_;
}

GameState::SaveBatch::~SaveBatch() {
    // With two nested batches the depth goes 2, 1, 0: the inner end returns at 1 and the outer one
    // commits.
    if (!state_ || --state_->batchDepth_ > 0) return;
    state_->commit();
}

// Unknown keys need the JSON tree: they are added to the known fields before it is dumped on one
// line. The replace handler turns invalid UTF-8 into the replacement character, where the default
// handler would throw.
std::string GameState::recordText() const {
    if (unknownKeys_.empty()) return tw::toJsonText(*saveVars);
    tw::json_record::Walk walk;
    tw::json_record::Json json = tw::json_record::writeValue(*saveVars, walk);
    for (const auto& [name, value] : unknownKeys_.items()) json[name] = value;
    return json.dump(-1, ' ', false, tw::json_record::Json::error_handler_t::replace);
}

void GameState::keepUnknownKeys(const tw::json_record::Json& stored, const std::string& key) {
    // A newer version's field, or a key name damaged on the disk: it goes back out with every save.
    tw::json_record::Walk walk;
    // Writing out a default record yields the known names, so a field added to the record's
    // TW_JSON_RECORD list is recognised here without a second list. Names inside nested records
    // are not compared.
    const tw::json_record::Json known = tw::json_record::writeValue(GameSaveData_v1{}, walk);
    std::string names;
    for (const auto& [name, value] : stored.items()) {
        if (known.contains(name)) continue;
        unknownKeys_[name] = value;
        names += (names.empty() ? "" : ", ") + name;
    }
    if (!names.empty())
        tw::Log::warning("The save record under " + key + " has keys this game does not know (" + names +
                         "); they are kept as they are");
}

// Unlike data(), this also runs ValidateFields, and does so on each call.
GameSaveData_v1& GameState::GetSavedData() {
    LoadData();
    ValidateFields();
    return *saveVars;
}

void GameState::ValidateFields() {
    // Called for its effect on the saved boats alone, so the result is dropped. Without a helper
    // instance nothing happens.
    if (auto* helper = SavedBoatStatsHelper::instance()) (void)helper->GetSyncedBoatStatsForBoat("small");
}

GameSaveData_v1& GameState::data() {
    LoadData();
    return *saveVars;
}

void GameState::onApplicationPause(bool paused) {
    // The system may end a paused game at any time without another call.
    if (paused && saveVars) SaveGame();
}

void GameState::onApplicationQuit() {
    // An instance that has not loaded the record has nothing to write back.
    if (saveVars) SaveGame();
    Singleton<GameState>::onApplicationQuit();
}

}  // namespace tide
