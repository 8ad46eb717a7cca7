#pragma once
// The durable preference store: an SQLite database in the save directory.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/persist/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

/// The game's preference store on disk: one database file "preferences.db" in the save
/// directory, one row per key. Each write is its own transaction, committed through the
/// write-ahead log with a full sync before the setter returns: a process killed at any moment
/// (or a phone losing power) keeps every acknowledged write and never holds a half-written
/// value. Keys and values only ever reach the database as bound parameters.
///
/// A damaged database is never written into: when the file fails SQLite's quick check at open
/// (a torn copy, garbage pages, not a database at all), it is moved aside under a timestamped
/// name ("preferences.db.damaged-20260101T120000Z", with its log files) and a fresh store takes
/// its place with every value that could still be read from the damaged one; recoveryNote()
/// says what happened. The fresh store is written beside it ("preferences.db.salvage") and
/// renamed into place only when complete, and "preferences.db.recovering" names the damaged
/// file meanwhile: a start after a kill half way through salvages that file again. A read that
/// finds damage while the game runs makes the store refuse every later write.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.db";

    /// Opens the store in `dir`, creating the directory and its parents and the database when
    /// missing. Null when the directory cannot be created or written or the database cannot be
    /// opened (or a damaged one cannot be moved aside); `error` then names the path and the
    /// cause. Logs nothing: the caller decides.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& dir,
                                                                     std::string* error = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool setString(std::string_view key, std::string_view value) override;
    /// One transaction, committed with the same full sync as a single write.
    bool setStrings(std::span<const TextWrite> writes) override;
    int64_t getInt(std::string_view key, int64_t defaultValue = 0) const override;
    bool setInt(std::string_view key, int64_t value) override;
    bool hasKey(std::string_view key) const override;
    StoredKind kind(std::string_view key) const override;
    bool copyValue(std::string_view from, std::string_view to) override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;

    /// The database file.
    const std::filesystem::path& path() const { return path_; }
    /// Empty, or what was done at open about a damaged database (where it went, what was kept).
    const std::string& recoveryNote() const { return recoveryNote_; }
    /// The store connection's value of a setting ("synchronous", "journal_mode", "busy_timeout"),
    /// as SQLite reports it; empty for a name that is not a plain setting name.
    std::string setting(std::string_view name) const;
    /// True once a read found the database damaged; every write is refused from then on.
    bool damaged() const { return damaged_; }

    /// For tests: called before each change the recovery of a damaged database makes to the
    /// save directory outside SQLite (a test kills the process there).
    static inline void (*beforeRecoveryStep)() = nullptr;

private:
    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
    bool prepareStatements(std::string* error);
    /// Steps a bound read statement: SQLITE_ROW, SQLITE_DONE, or an error code (logged, and a
    /// sign of damage marks the store damaged).
    int stepRead(sqlite3_stmt* statement, std::string_view key) const;
    /// Steps a bound write statement; false (logged) when it failed. No key: the whole store.
    bool runWrite(sqlite3_stmt* statement, std::optional<std::string_view> key);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* copy_ = nullptr;
    std::string recoveryNote_;
    mutable bool damaged_ = false;
};

}  // namespace tw
