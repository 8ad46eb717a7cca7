#include "engine/persist/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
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

/// Every value of the damaged database that can still be read. The rows are scanned in the
/// table's own order first, which reads what a damaged index entry would hide from a lookup by
/// key; a scan stopped by damage is followed by a lookup of each key it did not reach, so one
/// broken chain of overflow pages loses only its own value. The file is opened read-only.
std::vector<SalvagedRow> salvage(const std::filesystem::path& file) {
    std::vector<SalvagedRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        std::set<std::string> read;
        auto keep = [&](sqlite3_stmt* statement, std::string key, int column) {
            if (read.count(key)) return;
            if (sqlite3_value* value = sqlite3_value_dup(sqlite3_column_value(statement, column))) {
                read.insert(key);
                rows.push_back({std::move(key), value});
            }
        };
        auto keyOf = [](sqlite3_stmt* statement) {
            const unsigned char* key = sqlite3_column_text(statement, 0);
            return key ? std::optional<std::string>(std::string(reinterpret_cast<const char*>(key),
                                                                static_cast<size_t>(sqlite3_column_bytes(statement, 0))))
                       : std::nullopt;
        };
        sqlite3_stmt* statement = nullptr;
        bool complete = false;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &statement, nullptr) == SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
                if (auto key = keyOf(statement)) keep(statement, std::move(*key), 1);
            complete = rc == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
        statement = nullptr;
        if (!complete) {
            std::vector<std::string> keys;
            if (sqlite3_prepare_v2(db, "SELECT key FROM preferences", -1, &statement, nullptr) == SQLITE_OK)
                while (sqlite3_step(statement) == SQLITE_ROW)
                    if (auto key = keyOf(statement); key && !read.count(*key)) keys.push_back(std::move(*key));
            sqlite3_finalize(statement);
            statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
                SQLITE_OK) {
                for (const std::string& key : keys) {
                    bindText(statement, 1, key);
                    if (sqlite3_step(statement) == SQLITE_ROW) keep(statement, key, 0);
                    sqlite3_reset(statement);
                }
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    return rows;
}

/// Empty when the database holds no tables yet or the preference table as this store makes it;
/// otherwise what it holds instead (another program's database, an older layout).
std::string foreignLayout(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::string found;
    bool ours = false;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(statement, 0);
            std::string table = name ? reinterpret_cast<const char*>(name) : "";
            if (table == "preferences") ours = true;
            else found += (found.empty() ? "" : ", ") + table;
        }
    }
    sqlite3_finalize(statement);
    if (!found.empty()) return "tables " + found;
    if (!ours) return {};
    std::vector<std::string> columns;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('preferences')", -1, &statement, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            if (const unsigned char* name = sqlite3_column_text(statement, 0))
                columns.emplace_back(reinterpret_cast<const char*>(name) +
                                     std::string(sqlite3_column_int(statement, 1) ? " (key)" : ""));
    sqlite3_finalize(statement);
    if (columns == std::vector<std::string>{"key (key)", "value"}) return {};
    std::string list;
    for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + c;
    return "a preferences table with the columns " + list;
}

void recoveryStep() {
    if (SqlitePreferenceStore::beforeRecoveryStep) SqlitePreferenceStore::beforeRecoveryStep();
}

/// Makes the renames and removals in `dir` so far survive a power loss too.
void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path recoveryMarker(const std::filesystem::path& file) { return file.string() + ".recovering"; }
std::filesystem::path salvageFile(const std::filesystem::path& file) { return file.string() + ".salvage"; }

std::string valuesRead(size_t count) {
    return (count == 0 ? std::string("nothing") : std::to_string(count) + " values") + " read from it";
}

/// Notes beside `file`, before the damaged file is moved, where it goes: a start that finds the
/// note and no database takes the salvage up again. The note is written whole or not at all.
bool noteRecovery(const std::filesystem::path& file, const std::filesystem::path& aside, std::error_code& ec) {
    const std::filesystem::path marker = recoveryMarker(file);
    const std::filesystem::path partial = marker.string() + ".tmp";
    const std::string name = aside.filename().string();
    recoveryStep();
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size()) && ::fsync(fd) == 0;
    if (!ok) ec = std::error_code(errno, std::generic_category());
    if (fd >= 0) ::close(fd);
    if (!ok) return false;
    recoveryStep();
    std::filesystem::rename(partial, marker, ec);
    if (ec) return false;
    syncDirectory(file.parent_path());
    return true;
}

/// The damaged file kept aside whose salvage was cut short, when the note of a recovery under
/// way names one and no database has taken the damaged one's place. Otherwise a note left from
/// a recovery that never moved the file, or one that finished swapping its salvage in, is removed.
std::optional<std::filesystem::path> unfinishedRecovery(const std::filesystem::path& file) {
    const std::filesystem::path marker = recoveryMarker(file);
    std::error_code ec;
    if (!std::filesystem::exists(marker, ec)) return std::nullopt;
    std::ifstream in(marker, std::ios::binary);
    std::string name((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool named = name.starts_with(file.filename().string() + ".damaged-") && name.find('/') == std::string::npos;
    const std::filesystem::path aside = file.parent_path() / name;
    if (named && std::filesystem::exists(aside, ec) && !std::filesystem::exists(file, ec)) return aside;
    recoveryStep();
    std::filesystem::remove(marker, ec);
    syncDirectory(file.parent_path());
    return std::nullopt;
}

/// Salvages the damaged database moved to `aside`: its log files follow it, every value still
/// readable is written to a store beside it, and that store takes its place with one rename once
/// it is complete (then the note of the recovery goes). A kill at any point leaves either the
/// note with the damaged file aside, salvaged again at the next start, or the finished salvage.
/// The count of values kept, or nothing with `cause` set.
std::optional<size_t> recover(const std::filesystem::path& file, const std::filesystem::path& aside,
                              std::string& cause) {
    std::error_code ec;
    for (const char* log : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + log;
        if (!std::filesystem::exists(companion, ec)) continue;
        recoveryStep();
        // A log left beside the salvage would be read into it as its own.
        std::filesystem::rename(companion, aside.string() + log, ec);
        if (ec) {
            cause = "cannot move " + companion.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    std::vector<SalvagedRow> rows;
    struct FreeRows {
        std::vector<SalvagedRow>& rows;
        ~FreeRows() {
            for (SalvagedRow& row : rows) sqlite3_value_free(row.value);
        }
    } freeRows{rows};
    const std::filesystem::path reading = aside.string() + ".reading";
    for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(reading.string() + part, ec);
    if (std::filesystem::path copy = readableCopy(aside); !copy.empty()) {
        rows = salvage(copy);
        for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + part, ec);
    }

    const std::filesystem::path salvaged = salvageFile(file);
    for (const char* part : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(salvaged.string() + part, ec);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(salvaged.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && execute(db, "PRAGMA synchronous=FULL", &cause, salvaged) && execute(db, "BEGIN", &cause, salvaged) &&
         execute(db, kSchema, &cause, salvaged);
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        bindText(insert, 1, rows[i].key);
        sqlite3_bind_value(insert, 2, rows[i].value);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && execute(db, "COMMIT", &cause, salvaged);
    if (!ok && cause.empty()) cause = db ? sqlite3_errmsg(db) : "cannot create " + salvaged.string();
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        ok = false;
        cause = "cannot close " + salvaged.string();
    }
    if (!ok) return std::nullopt;
    recoveryStep();
    std::filesystem::rename(salvaged, file, ec);
    if (ec) {
        cause = "cannot move " + salvaged.string() + " into place: " + ec.message();
        return std::nullopt;
    }
    syncDirectory(file.parent_path());
    recoveryStep();
    std::filesystem::remove(recoveryMarker(file), ec);
    syncDirectory(file.parent_path());
    return rows.size();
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

    std::string recoveryNote;
    // A recovery cut short (the game killed while it salvaged) is taken up again before the
    // database is opened: opening would start an empty store in the damaged one's place.
    if (std::optional<std::filesystem::path> aside = unfinishedRecovery(file)) {
        std::string cause;
        std::optional<size_t> kept = recover(file, *aside, cause);
        if (!kept) {
            fail(error, "preferences database " + file.string() + " was being salvaged from " + aside->string() +
                            " when the game last stopped, and salvaging it again failed: " + cause);
            return nullptr;
        }
        recoveryNote = "preferences database " + file.string() + " was being salvaged from the damaged " +
                       aside->string() + " when the game last stopped; salvaged it again: a fresh store with " +
                       valuesRead(*kept);
    }

    sqlite3* db = nullptr;
    if (!openFile(db)) return nullptr;
    std::string finding;
    int rc = checkDatabase(db, finding);
    if (rc != SQLITE_OK && rc != SQLITE_CORRUPT) {
        sqlite3_close(db);
        fail(error, "cannot open preferences database " + file.string() + ": " + finding);
        return nullptr;
    }
    if (rc == SQLITE_CORRUPT) {
        // Moved aside before anything else touches it; only a read-only copy is read from, and
        // the values read are written beside it, to take its place only once they are all there.
        // Closing would otherwise copy the log's pages into the damaged file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        db = nullptr;
        const std::filesystem::path aside = asideName(file);
        if (!noteRecovery(file, aside, ec)) {
            fail(error, "preferences database " + file.string() + " is damaged (" + finding +
                            ") and its salvage cannot be noted in the save directory: " + ec.message());
            return nullptr;
        }
        recoveryStep();
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            fail(error, "preferences database " + file.string() + " is damaged (" + finding +
                            ") and cannot be moved aside: " + ec.message());
            return nullptr;
        }
        std::string cause;
        std::optional<size_t> kept = recover(file, aside, cause);
        if (!kept) {
            fail(error, "preferences database " + file.string() + " is damaged (" + finding + "); moved it to " +
                            aside.string() + " but cannot store the values read from it: " + cause);
            return nullptr;
        }
        recoveryNote = "preferences database " + file.string() + " is damaged (" + finding + "); moved it to " +
                       aside.string() + " and started a fresh store with " + valuesRead(*kept);
        if (!openFile(db)) return nullptr;
    }

    // Checked before the first write (the switch to the write-ahead log is one): a database of
    // another layout is refused untouched.
    if (std::string other = foreignLayout(db); !other.empty()) {
        sqlite3_close(db);
        fail(error, "cannot open preferences database " + file.string() + ": it holds " + other +
                        ", not the game's preferences; it is left as it is");
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, file));
    store->recoveryNote_ = std::move(recoveryNote);
    // WAL keeps the last committed value readable while a new one is written; FULL syncs the log
    // on every commit, so an acknowledged write survives power loss too, not only a killed process.
    if (!enableWriteAheadLog(db, error, file) || !execute(db, "PRAGMA synchronous=FULL", error, file) ||
        !execute(db, kSchema, error, file) || !store->prepareStatements(error))
        return nullptr;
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
