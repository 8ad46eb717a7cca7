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
