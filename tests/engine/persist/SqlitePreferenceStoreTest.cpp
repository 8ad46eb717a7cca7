// The on-disk preference store's promises: a killed process keeps every acknowledged write and
// no torn value, a failed write keeps the old value, and an unusable save directory is a clear
// error when the store is opened.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/persist/SqlitePreferenceStore.h"
#include "support/TempPath.h"

using namespace tw;

namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = twtest::uniqueTempPath("sqlite-prefs");
        ASSERT_TRUE(std::filesystem::create_directories(dir_));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::unique_ptr<SqlitePreferenceStore> open() {
        std::string error;
        auto store = SqlitePreferenceStore::open(dir_, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    /// What SQLite itself says of the database file: "ok" when every page is sound.
    std::string integrityCheck() const {
        sqlite3* db = nullptr;
        std::string result = "cannot open";
        if (sqlite3_open_v2((dir_ / SqlitePreferenceStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
            result.clear();
            while (sqlite3_step(statement) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return result;
    }

    std::filesystem::path dir_;
};

// Several pages long, so a write cut short would show as a wrong text.
std::string recordText(int index) {
    return std::string(6000 + 977 * (index % 5), static_cast<char>('a' + index % 26)) + "#" + std::to_string(index);
}

// Runs in the child: writes record i and then the counter, and reports i once both returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int first, int reportFd) {
    auto store = SqlitePreferenceStore::open(dir, nullptr);
    if (!store) _exit(2);
    for (int32_t i = first;; ++i) {
        if (!store->setString("record" + std::to_string(i), recordText(i)) || !store->setInt("counter", i)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// TIDEWRIGHT_TEST_SEED replays a run; otherwise each run draws a new seed and prints it.
unsigned testSeed() {
    if (const char* fixed = std::getenv("TIDEWRIGHT_TEST_SEED"); fixed && *fixed)
        return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    return std::random_device{}();
}

TEST_F(SqlitePreferenceStoreTest, KilledWriterKeepsEveryAcknowledgedWriteAndNoTornValue) {
    const unsigned seed = testSeed();
    std::mt19937 rng(seed);
    std::printf("killed-writer seed %u (replay with TIDEWRIGHT_TEST_SEED=%u)\n", seed, seed);
    RecordProperty("seed", static_cast<int>(seed & 0x7fffffff));
    SCOPED_TRACE("seed " + std::to_string(seed) + "; replay with TIDEWRIGHT_TEST_SEED=" + std::to_string(seed));

    int next = 0;  // the first record the next writer writes
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = std::uniform_int_distribution<int>(3, 40)(rng);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(dir_, next, pipeFds[1]);
        }
        close(pipeFds[1]);

        int32_t acknowledged = next - 1;
        int32_t index;
        int reports = 0;
        bool inOrder = true;
        while (read(pipeFds[0], &index, sizeof index) == sizeof index) {
            inOrder = inOrder && index == acknowledged + 1;
            acknowledged = index;
            if (++reports == killAfter) {
                // Let the next write get anywhere between its start and its commit.
                volatile uint64_t spin = std::uniform_int_distribution<uint64_t>(0, 400000)(rng);
                while (spin > 0) spin = spin - 1;
                kill(child, SIGKILL);
            }
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_GE(reports, killAfter);
        ASSERT_TRUE(inOrder);

        auto store = open();
        ASSERT_TRUE(store);
        EXPECT_EQ(integrityCheck(), "ok");
        for (int i = 0; i <= acknowledged; ++i)
            ASSERT_EQ(store->getString("record" + std::to_string(i)), recordText(i)) << "record " << i;
        // The write in flight when the writer died is either all there or not at all.
        const int64_t counter = store->getInt("counter", -1);
        const std::string inFlight = store->getString("record" + std::to_string(acknowledged + 1), "absent");
        EXPECT_TRUE(inFlight == "absent" || inFlight == recordText(acknowledged + 1));
        EXPECT_TRUE(counter == acknowledged || (counter == acknowledged + 1 && inFlight != "absent"))
            << "counter " << counter << ", acknowledged " << acknowledged;
        EXPECT_FALSE(store->hasKey("record" + std::to_string(acknowledged + 2)));
        next = static_cast<int>(counter) + 1;
    }
}

// Runs in the child: writes two keys and a counter as one change, and reports i after each.
[[noreturn]] void writeTogetherUntilKilled(const std::filesystem::path& dir, int first, int reportFd) {
    auto store = SqlitePreferenceStore::open(dir, nullptr);
    if (!store) _exit(2);
    for (int32_t i = first;; ++i) {
        const std::string text = recordText(i), counter = std::to_string(i);
        const PreferenceStore::TextWrite writes[] = {{"money", text}, {"owned", text}, {"counter", counter}};
        if (!store->setStrings(writes)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST_F(SqlitePreferenceStoreTest, KilledWriterOfSeveralKeysLeavesAllOfTheChangeOrNone) {
    const unsigned seed = testSeed();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + "; replay with TIDEWRIGHT_TEST_SEED=" + std::to_string(seed));
    int next = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = std::uniform_int_distribution<int>(2, 30)(rng);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeTogetherUntilKilled(dir_, next, pipeFds[1]);
        }
        close(pipeFds[1]);
        int32_t acknowledged = next - 1, index = 0;
        int reports = 0;
        while (read(pipeFds[0], &index, sizeof index) == sizeof index) {
            acknowledged = index;
            if (++reports == killAfter) {
                volatile uint64_t spin = std::uniform_int_distribution<uint64_t>(0, 400000)(rng);
                while (spin > 0) spin = spin - 1;
                kill(child, SIGKILL);
            }
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto store = open();
        ASSERT_TRUE(store);
        const int counter = std::stoi(store->getString("counter", "-1"));
        // The change in flight when the writer died is all there or not at all.
        EXPECT_TRUE(counter == acknowledged || counter == acknowledged + 1) << counter << " / " << acknowledged;
        EXPECT_EQ(store->getString("money"), recordText(counter));
        EXPECT_EQ(store->getString("owned"), recordText(counter));
        next = counter + 1;
    }
}

TEST_F(SqlitePreferenceStoreTest, FailedWriteIsLoggedAndKeepsTheOldValue) {
    // The child runs out of file size (as a full disk would stop it); the parent checks the file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePreferenceStore::open(dir_, nullptr);
        if (!store || !store->setString("savedData.v1", "old")) _exit(2);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
        rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        CapturingLogSink log;
        if (store->setString("savedData.v1", std::string(1024 * 1024, 'n'))) _exit(4);
        if (log.count(LogLevel::Error) != 1 || log.lines[0].message.find("cannot write key 'savedData.v1'") ==
                                                     std::string::npos)
            _exit(5);
        if (store->getString("savedData.v1") != "old") _exit(6);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2 open, 3 limit, 4 write succeeded, 5 not logged, 6 old value lost";

    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(integrityCheck(), "ok");
    EXPECT_EQ(store->getString("savedData.v1"), "old");
    EXPECT_TRUE(store->setString("savedData.v1", std::string(1024 * 1024, 'n')));  // room again
}

TEST_F(SqlitePreferenceStoreTest, UnusableSaveDirectoryIsAClearErrorAtOpen) {
    std::ofstream(dir_ / "file") << "not a folder";
    std::filesystem::create_directories(dir_ / "folder" / SqlitePreferenceStore::kFileName);
    const std::filesystem::path nested = dir_ / "new" / "nested";

    const std::string createFailed = "cannot create save directory ";
    const std::string openFailed = "cannot open preferences database ";
    struct Case {
        const char* name;
        std::filesystem::path dir;
        std::string message;  // empty: the store opens
        std::string cause;    // empty: any cause
    };
    const Case cases[] = {
        {"under a regular file", dir_ / "file" / "saves", createFailed + (dir_ / "file" / "saves").string() + ": ",
         "Not a directory"},
        {"a regular file", dir_ / "file", createFailed + (dir_ / "file").string() + ": ", ""},
        {"database is a folder", dir_ / "folder", openFailed + (dir_ / "folder" / "preferences.db").string() + ": ",
         ""},
        {"missing parents are made", nested, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto store = SqlitePreferenceStore::open(c.dir, &error);
        if (c.message.empty()) {
            ASSERT_TRUE(store) << error;
            EXPECT_TRUE(std::filesystem::is_regular_file(c.dir / "preferences.db"));
            continue;
        }
        EXPECT_FALSE(store);
        if (!c.cause.empty())
            EXPECT_EQ(error, c.message + c.cause);
        else
            EXPECT_TRUE(error.starts_with(c.message) && error.size() > c.message.size()) << error;
    }
}

TEST_F(SqlitePreferenceStoreTest, DurabilitySettingsArePinned) {
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->setting("journal_mode"), "wal");  // the last commit stays readable during a write
    EXPECT_EQ(store->setting("synchronous"), "2");     // FULL: every commit synced to the disk
    EXPECT_EQ(store->setting("busy_timeout"), "2000");
    EXPECT_EQ(store->setting("synchronous; DROP TABLE preferences"), "");
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SqlitePreferenceStoreTest, ADamagedFileIsMovedAsideAndNeverWrittenInto) {
    const std::filesystem::path file = dir_ / SqlitePreferenceStore::kFileName;
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
        bool somethingReadable;  // some values can still be read from it and are kept
    };
    const Case cases[] = {
        {"not a database at all",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(8192, 'g'); },
         false},
        {"truncated",
         [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); },
         true},
        {"garbage pages behind a valid header",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(4096 * 2);
             io << std::string(4096 * 3, '\x5a');
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        {
            auto store = open();
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->setString("savedData.v1", "{\"score\":5}"));
            for (int i = 0; i < 40; ++i) ASSERT_TRUE(store->setString("record" + std::to_string(i), recordText(i)));
        }  // closed: everything checkpointed into the database file
        c.damage(file);
        const std::string damaged = fileBytes(file);

        std::string error;
        auto store = SqlitePreferenceStore::open(dir_, &error);
        ASSERT_TRUE(store) << error;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("preferences.db.damaged-")) aside.push_back(entry.path());
        ASSERT_GE(aside.size(), 1u);
        std::sort(aside.begin(), aside.end());
        const std::filesystem::path moved = aside.front();  // the database itself sorts before its "-wal"
        EXPECT_EQ(fileBytes(moved), damaged);
        EXPECT_TRUE(store->recoveryNote().starts_with("preferences database " + file.string() + " is damaged ("))
            << store->recoveryNote();
        EXPECT_NE(store->recoveryNote().find("moved it to " + moved.string()), std::string::npos) << store->recoveryNote();
        if (!c.somethingReadable) EXPECT_TRUE(store->recoveryNote().ends_with("with nothing read from it"));

        // The fresh store works and is sound; whatever it kept reads back exactly.
        EXPECT_TRUE(store->setString("after", "yes"));
        EXPECT_EQ(integrityCheck(), "ok");
        int kept = 0;
        for (int i = 0; i < 40; ++i) {
            std::string text = store->getString("record" + std::to_string(i), "lost");
            if (text == "lost") continue;
            EXPECT_EQ(text, recordText(i));
            ++kept;
        }
        if (c.somethingReadable) EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 40);
        store.reset();
        EXPECT_EQ(fileBytes(moved), damaged);  // never touched afterwards
        // A sound file is not moved on the next start.
        store = open();
        EXPECT_TRUE(store->recoveryNote().empty());
        EXPECT_EQ(store->getString("after"), "yes");
    }
}

}  // namespace

namespace {

/// The values a plain scan of the table reads from a copy of `file`, read-only.
std::map<std::string, std::string> scanned(const std::filesystem::path& file) {
    const std::filesystem::path copy = file.string() + ".scan";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                if (sqlite3_column_type(statement, 1) == SQLITE_TEXT)
                    rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    std::filesystem::remove(copy);
    return rows;
}

// Zeroed ranges all over a damaged file: whatever a plain scan of its table still reads, the
// salvage keeps too, value for value (a lookup by key alone loses rows behind a damaged entry).
TEST_F(SqlitePreferenceStoreTest, SalvageKeepsEveryRowAScanOfTheDamagedFileReads) {
    const std::filesystem::path file = dir_ / SqlitePreferenceStore::kFileName;
    for (int cut = 0; cut < 16; ++cut) {
        SCOPED_TRACE("zeroed range " + std::to_string(cut));
        std::filesystem::remove_all(dir_);
        {
            auto store = open();
            ASSERT_TRUE(store);
            for (int i = 0; i < 40; ++i) ASSERT_TRUE(store->setString("record" + std::to_string(i), recordText(i)));
        }
        const auto size = std::filesystem::file_size(file);
        {
            std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
            io.seekp(static_cast<std::streamoff>(1024 + (size - 2048) * cut / 16));
            io << std::string(700, '\0');
        }
        const auto readable = scanned(file);
        CapturingLogSink log;
        auto store = open();
        ASSERT_TRUE(store);
        if (store->recoveryNote().empty()) continue;  // the zeros fell where nothing is checked
        for (const auto& [key, value] : readable) EXPECT_EQ(store->getString(key, "lost"), value) << key;
    }
}

}  // namespace

namespace {

// A database of another layout in the save directory is refused with its layout named, and the
// file is left exactly as it was: not even its journal mode is switched.
TEST_F(SqlitePreferenceStoreTest, ADatabaseOfAnotherLayoutIsRefusedBeforeAnythingIsWritten) {
    const std::filesystem::path file = dir_ / SqlitePreferenceStore::kFileName;
    const std::pair<const char*, const char*> layouts[] = {
        {"CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER)", "tables scores"},
        {"CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value, changed INTEGER)",
         "a preferences table with the columns key (key), value, changed"},
        {"CREATE TABLE preferences (name TEXT, value)", "a preferences table with the columns name, value"},
    };
    for (const auto& [sql, named] : layouts) {
        SCOPED_TRACE(sql);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = fileBytes(file);
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::open(dir_, &error));
        EXPECT_NE(error.find(file.string() + ": it holds " + named), std::string::npos) << error;
        EXPECT_TRUE(fileBytes(file) == before) << "the file was changed";
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
}

}  // namespace

namespace {

// Kill points: every change SQLite makes to a file (a created file, a write, a truncation, a
// sync, a removal) and every step the recovery takes outside SQLite. A process that reaches the
// chosen one kills itself there, as the system would.
namespace killpoint {
int reached = 0;
int killAt = 0;  // 0: never
sqlite3_vfs* real = nullptr;
sqlite3_vfs counting;

void point() {
    if (++reached == killAt) kill(getpid(), SIGKILL);
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int close(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
int read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return inner(f)->pMethods->xRead(inner(f), out, n, at); }
int write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    point();
    return inner(f)->pMethods->xWrite(inner(f), in, n, at);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    point();
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int sync(sqlite3_file* f, int flags) {
    point();
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int lock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
int unlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
int checkLock(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int sectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int characteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); }
void shmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int shmUnmap(sqlite3_file* f, int remove) { return inner(f)->pMethods->xShmUnmap(inner(f), remove); }
int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return inner(f)->pMethods->xFetch(inner(f), at, n, out); }
int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), at, p); }
const sqlite3_io_methods methods = {3,        close,     read,     write,        truncate,        sync,
                                    fileSize, lock,      unlock,   checkLock,    control,         sectorSize,
                                    characteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    if (flags & SQLITE_OPEN_CREATE) point();
    int rc = real->xOpen(real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
}
int remove(sqlite3_vfs*, const char* name, int syncDir) {
    point();
    return real->xDelete(real, name, syncDir);
}

/// Makes the counting file system SQLite's default in this process.
void install(int at) {
    real = sqlite3_vfs_find(nullptr);
    counting = *real;
    counting.zName = "killpoint";
    counting.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    counting.xOpen = open;
    counting.xDelete = remove;
    sqlite3_vfs_register(&counting, 1);
    killAt = at;
    SqlitePreferenceStore::beforeRecoveryStep = point;
}
}  // namespace killpoint

std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

// The recovery of a damaged database, killed at each of its writes in turn, then started again:
// every start ends with the whole salvage, either finished before the kill or salvaged again
// from the damaged file kept aside (said in one note), never a fresh store with nothing in it.
TEST_F(SqlitePreferenceStoreTest, ARecoveryKilledAtAnyOfItsWritesIsSalvagedAgainOrFinished) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(store->setString("record" + std::to_string(i), recordText(i)));
    }  // checkpointed into the file
    // The save record of a later run that was killed stays in the log beside the file.
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        auto store = SqlitePreferenceStore::open(dir_, nullptr);
        if (store && store->setString("savedData.v1", "{\"score\":5}")) kill(getpid(), SIGKILL);
        _exit(2);
    }
    int writerStatus = 0;
    waitpid(writer, &writerStatus, 0);
    ASSERT_TRUE(WIFSIGNALED(writerStatus));
    ASSERT_TRUE(std::filesystem::exists(dir_ / "preferences.db-wal"));
    {
        std::fstream io(dir_ / SqlitePreferenceStore::kFileName, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(4096 * 2);
        io << std::string(4096 * 3, '\x5a');
    }
    const auto damaged = filesIn(dir_);
    const std::string damagedBytes = damaged.at(SqlitePreferenceStore::kFileName);
    auto layDown = [&] {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const auto& [name, bytes] : damaged) std::ofstream(dir_ / name, std::ios::binary) << bytes;
    };
    // Runs the start in a child killed at kill point `at` (0: none); the number of kill points it passed.
    auto startKilledAt = [&](int at) {
        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            killpoint::install(at);
            auto store = SqlitePreferenceStore::open(dir_, nullptr);
            const int32_t passed = killpoint::reached;
            if (!store || ::write(pipeFds[1], &passed, sizeof passed) != sizeof passed) _exit(2);
            _exit(0);
        }
        ::close(pipeFds[1]);
        int32_t passed = -1;
        if (::read(pipeFds[0], &passed, sizeof passed) != sizeof passed) passed = -1;
        ::close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (at > 0) EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill point " << at;
        return passed;
    };
    auto values = [](PreferenceStore& store) {
        std::map<std::string, std::string> read;
        for (int i = 0; i < 16; ++i)
            if (std::string key = "record" + std::to_string(i); store.hasKey(key)) read[key] = store.getString(key);
        read["savedData.v1"] = store.getString("savedData.v1", "lost");
        return read;
    };

    layDown();
    const int points = startKilledAt(0);
    ASSERT_GT(points, 5);
    auto whole = open();
    ASSERT_TRUE(whole);
    ASSERT_TRUE(whole->recoveryNote().empty()) << whole->recoveryNote();
    const auto salvaged = values(*whole);
    whole.reset();
    ASSERT_EQ(salvaged.at("savedData.v1"), "{\"score\":5}");
    ASSERT_GT(salvaged.size(), 4u);

    int again = 0, anew = 0, finished = 0;
    for (int at = 1; at <= points; ++at) {
        SCOPED_TRACE("killed at write " + std::to_string(at) + " of " + std::to_string(points));
        layDown();
        startKilledAt(at);
        std::string error;
        auto store = SqlitePreferenceStore::open(dir_, &error);
        ASSERT_TRUE(store) << error;
        const std::string& note = store->recoveryNote();
        if (note.empty()) ++finished;
        else if (note.find("when the game last stopped; salvaged it again: a fresh store with ") != std::string::npos) ++again;
        else if (note.find(" is damaged (") != std::string::npos) ++anew;
        else ADD_FAILURE() << note;
        EXPECT_EQ(values(*store), salvaged);
        store.reset();
        // One damaged file kept aside, as it was; nothing of the recovery left over.
        int aside = 0;
        for (const auto& [name, bytes] : filesIn(dir_)) {
            if (name.starts_with("preferences.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                ++aside;
                EXPECT_EQ(bytes, damagedBytes) << name;
            }
            EXPECT_FALSE(name.find(".salvage") != std::string::npos || name.find(".recovering") != std::string::npos ||
                         name.find(".reading") != std::string::npos)
                << name;
        }
        EXPECT_EQ(aside, 1);
        store = open();
        EXPECT_TRUE(store->recoveryNote().empty()) << store->recoveryNote();
    }
    std::printf("recovery kill points: %d (%d found the damage again, %d salvaged again, %d finished)\n", points, anew,
                again, finished);
    EXPECT_GT(anew, 0);
    EXPECT_GT(again, 0);
    EXPECT_GT(finished, 0);
}

}  // namespace

namespace {

/// The byte range of the payload of the interior cell whose key is the least above `key`, in the
/// preference table's tree: zeroing it leaves that cell's child pointer in place but turns its
/// key into a null, which a lookup of `key` passes on the wrong side. Empty when `key` itself
/// sits in an interior cell or no cell lies above it.
std::pair<size_t, size_t> dividerAbove(const std::string& bytes, const std::string& key) {
    constexpr size_t kPage = 4096;
    auto u16 = [&](size_t at) { return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]); };
    std::pair<size_t, size_t> best{0, 0};
    std::string bestKey;
    for (size_t page = 0; page * kPage < bytes.size(); ++page) {
        const size_t header = page * kPage + (page == 0 ? 100 : 0);
        if (bytes[header] != 0x02) continue;  // an interior page of an index tree
        for (int cell = 0; cell < u16(header + 3); ++cell) {
            size_t at = page * kPage + u16(header + 12 + 2 * cell) + 4;  // past the child pointer
            while (bytes[at] & 0x80) ++at;                               // the payload's size
            const size_t payload = ++at;
            const size_t headerSize = static_cast<unsigned char>(bytes[at]);
            const size_t keyType = static_cast<unsigned char>(bytes[at + 1]);  // a short text: 13 + 2 * length
            const std::string cellKey = bytes.substr(payload + headerSize, (keyType - 13) / 2);
            if (cellKey == key) return {0, 0};
            if (cellKey > key && (bestKey.empty() || cellKey < bestKey)) {
                bestKey = cellKey;
                best = {payload, payload + headerSize + cellKey.size()};
            }
        }
    }
    return best;
}

// The fault salvage by key lookup had: a zeroed range in another row's entry of the table's
// tree sends a lookup of the save record the wrong way, so it reads nothing, while a scan of
// the rows still reads the whole record. The salvage keeps it whole.
TEST_F(SqlitePreferenceStoreTest, SalvageReadsTheRecordAZeroedEntryOfAnotherRowHidesFromALookup) {
    const std::filesystem::path file = dir_ / SqlitePreferenceStore::kFileName;
    std::string record = "{\"score\":123456,\"diamonds\":7,\"portSaveData\":[";
    for (int i = 0; i < 60; ++i) record += (i ? ",{\"xp\":" : "{\"xp\":") + std::to_string(i) + "}";
    record += "]}";
    {
        auto store = open();
        ASSERT_TRUE(store);
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(store->setString("flag" + std::to_string(100 + i), std::string(60, 'v')));
        ASSERT_TRUE(store->setString("savedData.v1", record));
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(store->setString("tip" + std::to_string(100 + i), std::string(60, 'v')));
    }
    std::string bytes = fileBytes(file);
    const auto [from, to] = dividerAbove(bytes, "savedData.v1");
    ASSERT_LT(from, to) << "the record lies in a leaf with an entry of another row above it";
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to), '\0');
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    // The fault as it was: a lookup by key misses the record that a scan reads whole.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* lookup = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'savedData.v1'", -1, &lookup, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_step(lookup), SQLITE_DONE) << "the lookup finds the record";
    sqlite3_finalize(lookup);
    sqlite3_close(db);
    ASSERT_EQ(scanned(file).at("savedData.v1"), record);

    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_NE(store->recoveryNote().find(" is damaged ("), std::string::npos) << store->recoveryNote();
    EXPECT_EQ(store->getString("savedData.v1", "lost"), record);
    EXPECT_EQ(store->getString("tip139", "lost"), std::string(60, 'v'));
}

}  // namespace
