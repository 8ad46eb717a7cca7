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
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.db";

    /// Opens the store in `dir`, creating the directory and its parents and the database when
    /// missing. Null when the directory cannot be created or written or the database cannot be
    /// opened; `error` then names the path and the cause. Logs nothing: the caller decides.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& dir,
                                                                     std::string* error = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool setString(std::string_view key, std::string_view value) override;
    int64_t getInt(std::string_view key, int64_t defaultValue = 0) const override;
    bool setInt(std::string_view key, int64_t value) override;
    bool hasKey(std::string_view key) const override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;

    /// The database file.
    const std::filesystem::path& path() const { return path_; }

private:
    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
    bool prepareStatements(std::string* error);
    /// Steps a bound read statement to its row; false (logged on failure) when there is none.
    bool stepRead(sqlite3_stmt* statement, std::string_view key) const;
    /// Steps a bound write statement; false (logged) when it failed. No key: the whole store.
    bool runWrite(sqlite3_stmt* statement, std::optional<std::string_view> key);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace tw
