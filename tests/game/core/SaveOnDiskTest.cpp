// The save on a real store on disk: a game played, quit and started again finds its money and
// settings, and an unreadable save that cannot be backed up is never written over.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/persist/SqlitePreferenceStore.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "support/GameFixture.h"

using namespace tide;
namespace keys = tide::PreferenceKeys;

namespace {

/// Forwards to another store but refuses every write to the backup keys, as a full disk would.
class RefusingBackups final : public tw::PreferenceStore {
public:
    // A refused write returns false and leaves the wrapped store as it was, while reads and
    // deletes go straight through. The wrapped store is held by reference, so it has to outlive
    // any use of this one.
    explicit RefusingBackups(tw::PreferenceStore& inner) : inner_(inner) {}
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner_.getString(key, fallback);
    }
    bool setString(std::string_view key, std::string_view value) override {
        return !isBackup(key) && inner_.setString(key, value);
    }
    int64_t getInt(std::string_view key, int64_t fallback) const override { return inner_.getInt(key, fallback); }
    bool setInt(std::string_view key, int64_t value) override { return !isBackup(key) && inner_.setInt(key, value); }
    bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
    tw::StoredKind kind(std::string_view key) const override { return inner_.kind(key); }
    // Only the destination decides: copying out of a backup key is still allowed, copying into one
    // is refused.
    bool copyValue(std::string_view from, std::string_view to) override {
        return !isBackup(to) && inner_.copyValue(from, to);
    }
    bool deleteKey(std::string_view key) override { return inner_.deleteKey(key); }
    bool deleteAll() override { return inner_.deleteAll(); }

private:
    // Matching the prefix also covers numbered backups such as the backup key followed by ".2", so
    // there is no second key to fall back on.
    static bool isBackup(std::string_view key) { return key.starts_with(keys::unreadableSaveBackup); }
    tw::PreferenceStore& inner_;
};

// Gives each test its own temporary directory and installs a SQLite store opened there in place of
// the fixture's store.
class SaveOnDiskTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tw_save_on_disk_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        reopenStore();
    }
    void TearDown() override {
        // The disk store stays open while the base class tears down, since a game that ends may
        // still save; the directory goes last, after the file is closed.
        GameFixture::TearDown();
        disk_.reset();
        std::filesystem::remove_all(dir_);
    }
    /// A new run of the executable: the engine quits (and saves), the store is opened afresh.
    void restartOnDisk() {
        // The engine must end first, so that its last save reaches the store that is still open.
        restartEngine();
        reopenStore();
    }
    void reopenStore() {
        // Uninstalling before the reset keeps the installed pointer from outliving the store. The
        // old connection is closed before the new one opens, so what is read next comes from the
        // file.
        tw::Preferences::install(nullptr);
        disk_.reset();
        std::string error;
        disk_ = tw::SqlitePreferenceStore::open(dir_, &error);
        ASSERT_TRUE(disk_) << error;
        tw::Preferences::install(disk_.get());
    }

    std::filesystem::path dir_;
    std::unique_ptr<tw::SqlitePreferenceStore> disk_;
};

TEST_F(SaveOnDiskTest, MoneyAndSettingsSurviveQuittingAndStartingAgain) {
    startGame();
    GameManager::instance()->AddScore(2500, "");
    GameSaveData_v1& save = GameState::instance()->data();
    save.settings.fxVolume = -12.5f;
    save.settings.fpsLevel = 0;
    ASSERT_TRUE(GameState::instance()->SaveGame());  // as the settings menu does
    // 12 steps of 0.25 s make 3 s, all after the explicit save; the check for at least 2 further
    // down leaves one second of slack.
    for (int i = 0; i < 12; ++i) engine->step(0.25);  // the advertisement timer counts, unsaved

    restartOnDisk();
    startGame();
    const GameSaveData_v1& again = GameState::instance()->data();
    EXPECT_EQ(again.score, 2500);
    EXPECT_EQ(again.settings.fxVolume, -12.5f);
    EXPECT_EQ(again.settings.fpsLevel, 0);
    EXPECT_GE(again.adTimePassed, 2);  // saved when the game quit
    EXPECT_EQ(again.equippedBoatId, "small");
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);
}

TEST_F(SaveOnDiskTest, AnUnreadableSaveThatCannotBeBackedUpIsNeverWrittenOver) {
    // The closing brace is missing, so the text does not parse although both balances can still be
    // read by eye.
    const std::string broken = R"({"score": 90000, "diamonds": 4)";
    ASSERT_TRUE(disk_->setString(keys::saveRecordV1, broken));
    restartOnDisk();
    RefusingBackups refusing(*disk_);
    tw::Preferences::install(&refusing);
    log.clear();
    startGame();
    EXPECT_EQ(GameState::instance()->data().score, 0);
    EXPECT_FALSE(GameState::instance()->SaveGame());
    GameManager::instance()->AddScore(10, "");
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "Not saving: the unreadable save record could not be backed up"));

    // The refusing store is still installed while the engine quits, so this last save meets the
    // refused backup too. Only then does the reopening install the plain disk store.
    restartOnDisk();  // quitting tries to save once more
    EXPECT_EQ(disk_->getString(keys::saveRecordV1), broken);
    EXPECT_FALSE(disk_->hasKey(keys::unreadableSaveBackup));
}

TEST_F(SaveOnDiskTest, ARecordStoredAsABlobIsKeptAsideByteForByte) {
    disk_.reset();
    tw::Preferences::install(nullptr);
    // The JSON part is 11 bytes, and the NUL and 0xff make 13. The length is given because a plain
    // C string would end at the NUL.
    const std::string bytes("{\"score\":7}\0\xff", 13);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / tw::SqlitePreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, keys::saveRecordV1, -1, SQLITE_STATIC);
        // Binding as a blob sets the stored type, which is what the game must notice: the first 11
        // bytes alone would read as a score of 7, yet the start below has to give 0.
        sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    restartOnDisk();
    log.clear();
    startGame();
    EXPECT_EQ(GameState::instance()->data().score, 0);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "The save record under savedData.v1 is not text; kept it under "
                                                  "savedData.v1.unreadable and started from defaults"));
    EXPECT_EQ(disk_->kind(keys::unreadableSaveBackup), tw::StoredKind::other);
    // With the backup safely stored, saving over the record's own key is allowed again.
    EXPECT_TRUE(GameState::instance()->SaveGame());
    restartOnDisk();

    sqlite3* db = nullptr;
    // A separate read-only connection looks at the row itself, so the check does not depend on how
    // the store reports a blob.
    ASSERT_EQ(sqlite3_open_v2((dir_ / tw::SqlitePreferenceStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, keys::unreadableSaveBackup, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(select, 0), SQLITE_BLOB);
    // The length comes from SQLite because the value contains a NUL. The copy is made before the
    // statement is finalized, which ends the column pointer's life.
    EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(select, 0))),
              bytes);
    sqlite3_finalize(select);
    sqlite3_close(db);
}

}  // namespace
