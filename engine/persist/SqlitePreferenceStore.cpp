#include "engine/persist/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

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

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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

/// SQLITE_OK when SQLite's quick check finds every page sound; SQLITE_CORRUPT with what it found
/// in `finding` when the file is damaged or no database; any other code when the check could
/// not run (the file is busy, unreadable), with the cause in `finding`.
int checkDatabase(sqlite3* db, std::string& finding) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &statement, nullptr);
    std::vector<std::string> lines;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            if (const unsigned char* line = sqlite3_column_text(statement, 0))
                lines.emplace_back(reinterpret_cast<const char*>(line));
    }
    finding = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) return isDamage(rc) ? SQLITE_CORRUPT : rc;
    if (lines.size() == 1 && lines[0] == "ok") return SQLITE_OK;
    finding.clear();
    for (std::string line : lines) {
        std::replace(line.begin(), line.end(), '\n', ' ');
        finding += (finding.empty() ? "" : "; ") + line;
    }
    return SQLITE_CORRUPT;
}

/// "preferences.db.damaged-20260101T120000Z" beside `file`, with "-2", "-3" ... when taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(name.string() + "-wal", ec); ++n)
        name = base.string() + "-" + std::to_string(n);
    return name;
}

/// One key and its value as SQLite held it (any kind).
struct SalvagedRow {
    std::string key;
    sqlite3_value* value;
};

/// A scratch copy of the damaged database (and its log) to read from, with the page count in its
/// header set to the pages the file really holds: a truncated file otherwise reads as malformed
/// from its first page. Empty when no copy can be made.
std::filesystem::path readableCopy(const std::filesystem::path& aside) {
    std::error_code ec;
    std::filesystem::path copy = aside.string() + ".reading";
    if (!std::filesystem::copy_file(aside, copy, std::filesystem::copy_options::overwrite_existing, ec)) return {};
    if (std::filesystem::exists(aside.string() + "-wal", ec))
        std::filesystem::copy_file(aside.string() + "-wal", copy.string() + "-wal",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    std::FILE* file = std::fopen(copy.c_str(), "r+b");
    if (!file) return copy;
    unsigned char header[100];
    const uintmax_t size = std::filesystem::file_size(copy, ec);
    if (!ec && std::fread(header, 1, sizeof header, file) == sizeof header &&
        std::memcmp(header, "SQLite format 3", 16) == 0) {
        uint32_t pageSize = (header[16] << 8) | header[17];
        if (pageSize == 1) pageSize = 65536;
        if (pageSize >= 512) {
            const auto pages = static_cast<uint32_t>(size / pageSize);
            const unsigned char count[4] = {static_cast<unsigned char>(pages >> 24), static_cast<unsigned char>(pages >> 16),
                                            static_cast<unsigned char>(pages >> 8), static_cast<unsigned char>(pages)};
            std::fseek(file, 28, SEEK_SET);
            std::fwrite(count, 1, sizeof count, file);
        }
    }
    std::fclose(file);
    return copy;
}

/// Every value of the damaged database that can still be read. The keys are listed first (they
/// sit in the tree's pages) and each value is then read on its own, so one broken chain of
/// overflow pages loses only its own value. The file is opened read-only.
std::vector<SalvagedRow> salvage(const std::filesystem::path& file) {
    std::vector<SalvagedRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        std::vector<std::string> keys;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM preferences", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                if (const unsigned char* key = sqlite3_column_text(statement, 0))
                    keys.emplace_back(reinterpret_cast<const char*>(key),
                                      static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            for (const std::string& key : keys) {
                bindText(statement, 1, key);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    if (sqlite3_value* value = sqlite3_value_dup(sqlite3_column_value(statement, 0)))
                        rows.push_back({key, value});
                sqlite3_reset(statement);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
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
    auto openFile = [&](sqlite3*& db) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            fail(error, "cannot open preferences database " + file.string() + ": " +
                            (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        // Another process holding the file (a second instance, a backup tool) is waited for briefly.
        sqlite3_busy_timeout(db, 2000);
        return true;
    };
    sqlite3* db = nullptr;
    if (!openFile(db)) return nullptr;

    std::string finding;
    std::string recoveryNote;
    std::vector<SalvagedRow> rows;
    struct FreeRows {
        std::vector<SalvagedRow>& rows;
        ~FreeRows() {
            for (SalvagedRow& row : rows) sqlite3_value_free(row.value);
        }
    } freeRows{rows};
    int rc = checkDatabase(db, finding);
    if (rc != SQLITE_OK && rc != SQLITE_CORRUPT) {
        sqlite3_close(db);
        fail(error, "cannot open preferences database " + file.string() + ": " + finding);
        return nullptr;
    }
    if (rc == SQLITE_CORRUPT) {
        // Moved aside before anything else touches it; only a read-only copy is read from.
        sqlite3_close(db);
        db = nullptr;
        std::filesystem::path aside = asideName(file);
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            fail(error, "preferences database " + file.string() + " is damaged (" + finding +
                            ") and cannot be moved aside: " + ec.message());
            return nullptr;
        }
        for (const char* log : {"-wal", "-shm"}) {
            std::filesystem::path companion = file.string() + log;
            if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside.string() + log, ec);
        }
        if (std::filesystem::path copy = readableCopy(aside); !copy.empty()) {
            rows = salvage(copy);
            for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + part, ec);
        }
        recoveryNote = "preferences database " + file.string() + " is damaged (" + finding + "); moved it to " +
                       aside.string() + " and started a fresh store with " +
                       (rows.empty() ? std::string("nothing") : std::to_string(rows.size()) + " values") +
                       " read from it";
        if (!openFile(db)) return nullptr;
    }

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, file));
    store->recoveryNote_ = std::move(recoveryNote);
    // WAL keeps the last committed value readable while a new one is written; FULL syncs the log
    // on every commit, so an acknowledged write survives power loss too, not only a killed process.
    if (!enableWriteAheadLog(db, error, file) || !execute(db, "PRAGMA synchronous=FULL", error, file) ||
        !execute(db, kSchema, error, file) || !store->prepareStatements(error))
        return nullptr;
    if (!rows.empty()) {
        sqlite3_stmt* insert = nullptr;
        bool ok = execute(db, "BEGIN", error, file) &&
                  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", -1,
                                     &insert, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            bindText(insert, 1, rows[i].key);
            sqlite3_bind_value(insert, 2, rows[i].value);
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (!ok || !execute(db, "COMMIT", error, file)) {
            fail(error, "cannot open preferences database " + file.string() +
                            ": the values read from the damaged one cannot be stored: " + sqlite3_errmsg(db));
            return nullptr;
        }
    }
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_, copy_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::prepareStatements(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, "SELECT value FROM preferences WHERE key = ?1"},
        {&upsert_, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM preferences WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM preferences"},
        {&copy_, "INSERT INTO preferences (key, value) SELECT ?2, value FROM preferences WHERE key = ?1 "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
    };
    for (auto [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
            return fail(error, "cannot open preferences database " + path_.string() + ": " + sqlite3_errmsg(db_));
    }
    return true;
}

int SqlitePreferenceStore::stepRead(sqlite3_stmt* statement, std::string_view key) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    if (isDamage(rc)) damaged_ = true;
    Log::error("preferences " + path_.string() + ": cannot read key '" + std::string(key) + "': " +
               sqlite3_errmsg(db_) + (damaged_ ? "; the store takes no more writes" : ""));
    return rc;
}

bool SqlitePreferenceStore::runWrite(sqlite3_stmt* statement, std::optional<std::string_view> key) {
    std::string what = key ? "cannot write key '" + std::string(*key) + "'" : std::string("cannot clear the store");
    if (damaged_) {
        Log::error("preferences " + path_.string() + ": " + what + ": the database was found damaged");
        return false;
    }
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    if (isDamage(rc)) damaged_ = true;
    // The statement ran in its own transaction, which SQLite rolled back: the old value stays.
    Log::error("preferences " + path_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
    return false;
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use{select_};
    bindText(select_, 1, key);
    if (stepRead(select_, key) != SQLITE_ROW || sqlite3_column_type(select_, 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
}

bool SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    StatementUse use{upsert_};
    bindText(upsert_, 1, key);
    bindText(upsert_, 2, value);
    return runWrite(upsert_, key);
}

bool SqlitePreferenceStore::setStrings(std::span<const TextWrite> writes) {
    if (writes.size() == 1) return setString(writes[0].first, writes[0].second);
    const std::string what = "cannot write " + std::to_string(writes.size()) + " keys together";
    if (damaged_) {
        Log::error("preferences " + path_.string() + ": " + what + ": the database was found damaged");
        return false;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::error("preferences " + path_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : writes) {
        StatementUse use{upsert_};
        bindText(upsert_, 1, key);
        bindText(upsert_, 2, value);
        if (!(ok = runWrite(upsert_, key))) break;
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) Log::error("preferences " + path_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
    // Nothing of the change reaches the file: every key keeps its old value.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

int64_t SqlitePreferenceStore::getInt(std::string_view key, int64_t defaultValue) const {
    StatementUse use{select_};
    bindText(select_, 1, key);
    if (stepRead(select_, key) != SQLITE_ROW || sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return defaultValue;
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
    return stepRead(select_, key) == SQLITE_ROW;
}

StoredKind SqlitePreferenceStore::kind(std::string_view key) const {
    StatementUse use{select_};
    bindText(select_, 1, key);
    int rc = stepRead(select_, key);
    if (rc == SQLITE_DONE) return StoredKind::missing;
    if (rc != SQLITE_ROW) return StoredKind::unreadable;
    switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_TEXT: return StoredKind::text;
        case SQLITE_INTEGER: return StoredKind::integer;
        default: return StoredKind::other;
    }
}

bool SqlitePreferenceStore::copyValue(std::string_view from, std::string_view to) {
    StatementUse use{copy_};
    bindText(copy_, 1, from);
    bindText(copy_, 2, to);
    return runWrite(copy_, to) && sqlite3_changes(db_) > 0;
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

std::string SqlitePreferenceStore::setting(std::string_view name) const {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }))
        return {};
    std::string sql = "PRAGMA " + std::string(name);
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        if (const unsigned char* text = sqlite3_column_text(statement, 0)) value = reinterpret_cast<const char*>(text);
    sqlite3_finalize(statement);
    return value;
}

}  // namespace tw
