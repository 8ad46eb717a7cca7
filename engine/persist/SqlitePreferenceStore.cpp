#include "engine/persist/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace tw {
namespace {

// The value column has no declared type, so SQLite keeps each value as the kind it was bound
// with (a declared type would turn the text "12" into the integer 12).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

/// Leaves a statement ready for its next use whichever way the call ends.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the statement is stepped and reset before the caller's text goes away.
    // A null pointer would bind SQL NULL, so an empty view binds an empty literal instead.
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool execute(sqlite3* db, const char* sql, std::string* error, const std::filesystem::path& file) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::string cause = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return fail(error, "cannot open preferences database " + file.string() + ": " + cause);
}

bool enableWriteAheadLog(sqlite3* db, std::string* error, const std::filesystem::path& file) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    std::string mode;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    std::string cause = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW)
        return fail(error, "cannot open preferences database " + file.string() + ": " + cause);
    if (mode != "wal")
        return fail(error, "cannot open preferences database " + file.string() +
                               ": write-ahead log unavailable (journal mode " + mode + ")");
    return true;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& dir,
                                                                   std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        fail(error, "cannot create save directory " + dir.string() + ": " + ec.message());
        return nullptr;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        fail(error, "cannot create save directory " + dir.string() + ": " + std::strerror(ENOTDIR));
        return nullptr;
    }
    // Checked here so that the message says what is wrong; SQLite would only report that it
    // cannot open the file.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        fail(error, "cannot write save directory " + dir.string() + ": " + std::strerror(errno));
        return nullptr;
    }

    std::filesystem::path file = dir / kFileName;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        fail(error, "cannot open preferences database " + file.string() + ": " +
                        (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, file));
    // Another process holding the file (a second instance, a backup tool) is waited for briefly.
    sqlite3_busy_timeout(db, 2000);
    // WAL keeps the last committed value readable while a new one is written; FULL syncs the log
    // on every commit, so an acknowledged write survives power loss too, not only a killed process.
    if (!enableWriteAheadLog(db, error, file) || !execute(db, "PRAGMA synchronous=FULL", error, file) ||
        !execute(db, kSchema, error, file) || !store->prepareStatements(error))
        return nullptr;
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::prepareStatements(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, "SELECT value FROM preferences WHERE key = ?1"},
        {&upsert_, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM preferences WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM preferences"},
    };
    for (auto [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
            return fail(error, "cannot open preferences database " + path_.string() + ": " + sqlite3_errmsg(db_));
    }
    return true;
}

bool SqlitePreferenceStore::stepRead(sqlite3_stmt* statement, std::string_view key) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::error("preferences " + path_.string() + ": cannot read key '" + std::string(key) +
                   "': " + sqlite3_errmsg(db_));
    return false;
}

bool SqlitePreferenceStore::runWrite(sqlite3_stmt* statement, std::optional<std::string_view> key) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    // The statement ran in its own transaction, which SQLite rolled back: the old value stays.
    std::string what = key ? "cannot write key '" + std::string(*key) + "'" : std::string("cannot clear the store");
    Log::error("preferences " + path_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
    return false;
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use{select_};
    bindText(select_, 1, key);
    if (!stepRead(select_, key) || sqlite3_column_type(select_, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
}

bool SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    StatementUse use{upsert_};
    bindText(upsert_, 1, key);
    bindText(upsert_, 2, value);
    return runWrite(upsert_, key);
}

int64_t SqlitePreferenceStore::getInt(std::string_view key, int64_t defaultValue) const {
    StatementUse use{select_};
    bindText(select_, 1, key);
    if (!stepRead(select_, key) || sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return defaultValue;
    return sqlite3_column_int64(select_, 0);
}

bool SqlitePreferenceStore::setInt(std::string_view key, int64_t value) {
    StatementUse use{upsert_};
    bindText(upsert_, 1, key);
    sqlite3_bind_int64(upsert_, 2, value);
    return runWrite(upsert_, key);
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    StatementUse use{select_};
    bindText(select_, 1, key);
    return stepRead(select_, key);
}

bool SqlitePreferenceStore::deleteKey(std::string_view key) {
    StatementUse use{delete_};
    bindText(delete_, 1, key);
    return runWrite(delete_, key);
}

bool SqlitePreferenceStore::deleteAll() {
    StatementUse use{deleteAll_};
    return runWrite(deleteAll_, std::nullopt);
}

}  // namespace tw
