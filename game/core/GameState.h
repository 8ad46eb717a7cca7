#pragma once
// Owns the one save record for the whole run: loads it from the preference store on first use
// and writes the whole record back whenever another part of the game asks it to save.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/persist/PreferenceStore.h"
#include "game/core/GameSaveData.h"
#include "game/core/Singleton.h"

namespace tide {

class GameState : public Singleton<GameState> {
public:
    static constexpr const char* saveDataKeyName = "savedData";

    std::optional<GameSaveData_v1> saveVars;
    bool loaded = false;

    /// Record type to store key; a later record version gets a key of its own.
    static const std::map<std::type_index, std::string>& saveKeys();

    /// Loads the record once per instance. Fields that cannot be read (a wrong type, a number out
    /// of range) keep their defaults and the rest is used; a text that is not JSON, or a value
    /// that is not text at all, gives a record of defaults. Either way the stored value is first
    /// kept under a backup key and one error line names what was wrong.
    void LoadData();
    /// Writes the whole in-memory record under its key; false when the store refused it. Inside a
    /// SaveBatch it is written once, when the batch ends.
    bool SaveGame();

    /// Every save asked for while a batch lives (the record's and the attached records') is
    /// written in one change of the store when the outermost batch ends: a change of value made
    /// of several steps (a purchase, a delivery) is on disk whole or not at all.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        tw::Ref<GameState> state_;
    };

    /// A record of its own kept under `key` beside the save record; `write` gives its text when
    /// it is saved (an empty text writes nothing). Attaching again replaces the writer; none detaches.
    void attachRecord(const std::string& key, std::function<std::string()> write);
    /// Writes the attached record now, or with the batch's commit; false when the store refused it.
    bool SaveRecord(const std::string& key);

    /// LoadData, then ValidateFields, then the record.
    GameSaveData_v1& GetSavedData();
    /// Makes sure the starter ship "small" has a saved record.
    void ValidateFields();
    /// The loaded record (loads it first when needed).
    GameSaveData_v1& data();

    /// The timers' ticks and start-up corrections are otherwise saved only with the next change.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    /// Copies the stored value under the first free backup key; false (saves refused) when the
    /// copy failed.
    bool keepAside(tw::PreferenceStore& store, const std::string& key, std::string& backupKey);
    /// Writes the record (when asked) and the attached records asked for, in one change.
    bool commit();

    // Set when an unreadable record could not be backed up: saving would then overwrite the
    // only copy of the player's progress, so saves are refused for this run.
    bool saveBlocked_ = false;
    int batchDepth_ = 0;
    bool recordPending_ = false;
    std::map<std::string, std::function<std::string()>> attached_;
    std::map<std::string, bool> attachedPending_;
};

}  // namespace tide
