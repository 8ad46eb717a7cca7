/*
 * Checks how a stored save record becomes the game's data at start, and how that data is written
 * back. A test plants a value under the record's key, starts the game, then compares the loaded
 * data, the stored keys and the log. The store outlives an engine restart, so one test can follow
 * a record through several runs. A quitting engine saves, so the loops restart the engine before
 * planting the next record; in the other order the old run could write over it.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/persist/JsonRecord.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "support/GameFixture.h"

using namespace tide;
namespace keys = tide::PreferenceKeys;

namespace {

// The flag is set in the constructor because that runs before SetUp, so it is in place before any
// game starts.
class SaveStateTest : public twtest::GameFixture {
protected:
    // The save is read and written as a new player's: the stored record stays untouched.
    SaveStateTest() { playTutorial = true; }
    /// The last error line (other parts of the start-up log after it).
    std::string lastError() const {
        // Walks from the newest line back, so the first error met is the latest one.
        for (auto it = log.lines.rbegin(); it != log.lines.rend(); ++it)
            if (it->level == tw::LogLevel::Error) return it->message;
        // With no error logged the result is empty, and a search in it finds nothing, so the
        // caller's check fails cleanly.
        return {};
    }
};

TEST_F(SaveStateTest, FirstStartHasDefaultsAndTheStarterShipRecordIsStored) {
    startGame();
    GameSaveData_v1& save = GameState::instance()->GetSavedData();
    EXPECT_EQ(save.score, 0);
    EXPECT_EQ(save.diamonds, 0);
    // Levels count from 1 while experience counts from 0, so a fresh port is not all zeros.
    for (const PortSaveData& port : save.portSaveData)  // each port's own first record
        EXPECT_TRUE(port.xp == 0 && port.level == 1) << port.portId;
    EXPECT_EQ(save.settings.fpsLevel, 2);
    EXPECT_EQ(save.settings.waterQuality, 1);
    EXPECT_EQ(save.settings.fxVolume, 0.0f);
    EXPECT_FALSE(save.hasFinishedTutorial);
    ASSERT_FALSE(save.syncedBoatStats.empty());
    EXPECT_EQ(save.syncedBoatStats.front().boatId, "small");
    // No save is asked for here: making the starter ship's record must have stored it already. The
    // "{}" fallback lets a missing record fail the comparison below instead of throwing while
    // parsing.
    auto stored = nlohmann::json::parse(store.getString(keys::saveRecordV1, "{}"));
    EXPECT_EQ(stored["syncedBoatStats"][0]["boatId"], "small");
}

TEST_F(SaveStateTest, LoadRunsOnceAndKeepsChangesMadeInMemory) {
    storeSave(R"({"score":5})");
    startGame();
    GameState& state = *GameState::instance();
    state.LoadData();
    // 77 exists only in memory and the store is then given 1, so a second read would show up as a
    // score other than 77.
    state.saveVars->score = 77;
    storeSave(R"({"score":1})");
    state.LoadData();
    EXPECT_EQ(state.saveVars->score, 77);
}

TEST_F(SaveStateTest, RecordWrittenBeforeAFieldExistedLoadsWithDefaults) {
    // Defaults fill in field by field: the partly filled settings object keeps its -10 while the
    // absent fpsLevel becomes 2, as on a first start.
    storeSave(R"({"score":1200,"diamonds":3,"settings":{"fxVolume":-10.0}})");
    startGame();
    GameSaveData_v1& save = GameState::instance()->data();
    EXPECT_EQ(save.score, 1200);
    EXPECT_EQ(save.diamonds, 3);
    EXPECT_FLOAT_EQ(save.settings.fxVolume, -10.0f);
    EXPECT_EQ(save.settings.fpsLevel, 2);  // absent inside the nested record too
    EXPECT_EQ(save.adTimePassed, 0);
}

TEST_F(SaveStateTest, SavedTextHoldsEveryFieldInOrderAndRepeatsExactly) {
    startGame();
    GameState& state = *GameState::instance();
    ASSERT_TRUE(state.SaveGame());
    std::string first = store.getString(keys::saveRecordV1, "");
    // Nothing changes between the two saves, so the texts must match byte for byte.
    ASSERT_TRUE(state.SaveGame());
    EXPECT_EQ(store.getString(keys::saveRecordV1, ""), first);
    // The ordered variant keeps the keys as written; plain nlohmann::json sorts them by name and
    // would hide a change of order. A field added to the record has to be added to the list below
    // as well.
    auto parsed = nlohmann::ordered_json::parse(first);
    std::vector<std::string> order;
    for (auto& [key, value] : parsed.items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"score", "diamonds", "lastDockedHarbour", "equippedBoatId",
                                               "syncedBoatStats", "hasFinishedTutorial", "adTimePassed",
                                               "settings", "notificationsAllowed", "popupTimePassed",
                                               "dontshowReviewPopupSet", "dontshowNotificationsPopup",
                                               "portSaveData", "pendingPayouts"}));
    EXPECT_EQ(parsed["settings"].dump(), R"({"fxVolume":0.0,"musicVolume":0.0,"fpsLevel":2,"waterQuality":1})");
}

TEST_F(SaveStateTest, UnreadableRecordIsKeptUnderABackupKeyAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"score\": 12"},
        {"wrong type", R"({"score":"lots","diamonds":4})"},
        {"not an object", "[1,2,3]"},
    };
    // Each case starts twice on its own store: once with the case's text, then with a second
    // broken record to see where the next backup goes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run ends (and saves) before the next store is installed.
        restartEngine();
        tw::MemoryPreferenceStore fresh;
        tw::Preferences::install(&fresh);
        fresh.setString(keys::saveRecordV1, c.text);
        // Cleared just before the start, so the single error counted below belongs to this case's
        // record.
        log.clear();
        startGame();
        GameState& state = *GameState::instance();
        EXPECT_EQ(state.data().score, 0);
        EXPECT_EQ(fresh.getString(keys::unreadableSaveBackup, ""), c.text);
        ASSERT_EQ(log.count(tw::LogLevel::Error), 1u);
        EXPECT_NE(lastError().find(keys::unreadableSaveBackup), std::string::npos);
        // A second broken start never overwrites the first backup.
        restartEngine();
        // The run that just ended may have saved a readable record here, so the key is broken
        // again. This text must land under the backup key with ".2" added, leaving the first
        // backup alone.
        fresh.setString(keys::saveRecordV1, "garbage");
        startGame();
        EXPECT_EQ(fresh.getString(keys::unreadableSaveBackup, ""), c.text);
        EXPECT_EQ(fresh.getString(std::string(keys::unreadableSaveBackup) + ".2", ""), "garbage");
        // The engine has to quit while the local store still exists, and the fixture's store is
        // installed again before the local one goes out of scope at the end of the loop body.
        restartEngine();
        tw::Preferences::install(&store);
    }
}

TEST_F(SaveStateTest, FieldsThatCannotBeReadFallBackOneByOneAndTheRestIsKept) {
    struct Case {
        const char* text;
        // JSON pointers to the fields expected to fall back, nested ones with their full path.
        std::vector<const char*> badFields;
        int score;
        float musicVolume = 0.0f;
        int popupTimePassed = 0;
    };
    // The numbers fail by range: 1e400 is beyond a double, 1e39 fits a double but not a float
    // (about 3.4e38 at most), and 2147483648 is one more than the largest int. An explicit null
    // counts as a fault too, unlike an absent field. Values beside the bad ones, such as
    // musicVolume -20 and popupTimePassed 12, must survive.
    const Case cases[] = {
        {R"({"score":12345,"diamonds":1e400})", {"/diamonds"}, 12345},
        {R"({"score":700,"settings":{"fxVolume":1e39,"musicVolume":-20}})", {"/settings/fxVolume"}, 700, -20.0f},
        {R"({"score":2147483648,"diamonds":1e10,"adTimePassed":3000000000,"popupTimePassed":12})",
         {"/score", "/diamonds", "/adTimePassed"}, 0, 0.0f, 12},
        {R"({"score":5000,"adTimePassed":null})", {"/adTimePassed"}, 5000},
        {R"({"score":5000,"settings":{"fxVolume":"loud"}})", {"/settings/fxVolume"}, 5000},
        {R"({"score":5000,"lastDockedHarbour":3})", {"/lastDockedHarbour"}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        restartEngine();
        // Also removes the previous case's backup; with that still present, this case's text would
        // go under a numbered key and the backup check below would see the older text.
        store.deleteAll();
        storeSave(c.text);
        log.clear();
        startGame();
        GameState& state = *GameState::instance();
        const GameSaveData_v1& save = state.data();
        EXPECT_EQ(save.score, c.score);
        EXPECT_EQ(save.diamonds, 0);
        EXPECT_EQ(save.adTimePassed, 0);
        EXPECT_EQ(save.settings.fxVolume, 0.0f);
        EXPECT_EQ(save.settings.musicVolume, c.musicVolume);
        EXPECT_EQ(save.popupTimePassed, c.popupTimePassed);
        // The backup is the whole original text, even when a single field could not be read.
        EXPECT_EQ(store.getString(keys::unreadableSaveBackup, ""), c.text);
        // All bad fields share one error line, however many there are.
        ASSERT_EQ(log.count(tw::LogLevel::Error), 1u);
        const std::string line = lastError();
        EXPECT_NE(line.find(keys::unreadableSaveBackup), std::string::npos) << line;
        // The colon after the pointer ties the match to the complete path, followed by its reason.
        for (const char* field : c.badFields) EXPECT_NE(line.find(std::string(field) + ": "), std::string::npos) << line;

        // What is written back reads again without a fault.
        ASSERT_TRUE(state.SaveGame());
        // Read straight from the stored text into a fresh record, without the game, so a value
        // that could not be read back would be reported as a fault.
        GameSaveData_v1 reread;
        const std::string stored = store.getString(keys::saveRecordV1, "");
        EXPECT_TRUE(tw::readJsonTextKeepingFaults(stored, reread).empty()) << stored;
        EXPECT_EQ(reread.score, c.score);
    }
}

TEST_F(SaveStateTest, ARecordStoredAsAnIntegerIsKeptAsideAndReported) {
    store.setInt(keys::saveRecordV1, 12345);
    startGame();
    EXPECT_EQ(GameState::instance()->data().score, 0);
    // The backup keeps the stored type as well as the value: 12345 stays an integer and is not
    // turned into text.
    EXPECT_EQ(store.kind(keys::unreadableSaveBackup), tw::StoredKind::integer);
    EXPECT_EQ(store.getInt(keys::unreadableSaveBackup), 12345);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "The save record under savedData.v1 is an integer; kept it under "
                                                  "savedData.v1.unreadable and started from defaults"));
    EXPECT_TRUE(GameState::instance()->SaveGame());
    // Saving replaces the integer with text under the same key, so the next start finds a normal
    // record.
    EXPECT_EQ(store.kind(keys::saveRecordV1), tw::StoredKind::text);
}

TEST_F(SaveStateTest, TheRecordIsSavedWhenTheGamePausesAndWhenItQuits) {
    startGame();
    // Reads the timer from the store, not from memory; -1 stands for a record without the field
    // and cannot be mistaken for a count of ticks.
    auto storedTimer = [&] {
        return nlohmann::json::parse(store.getString(keys::saveRecordV1, "{}")).value("adTimePassed", -1);
    };
    for (int i = 0; i < 160; ++i) engine->step(0.25);  // 40 s: the advertisement timer ticks unsaved
    const int ticks = GameState::instance()->data().adTimePassed;
    EXPECT_GE(ticks, 39);
    // Shows that ticking alone does not store the current count; otherwise the check after pausing
    // would prove nothing.
    EXPECT_NE(storedTimer(), ticks);
    engine->setPaused(true);
    EXPECT_EQ(storedTimer(), ticks);

    engine->setPaused(false);
    // Another 5 s after resuming move the timer past the paused value, so the save on quitting can
    // be told apart from the one on pausing.
    for (int i = 0; i < 20; ++i) engine->step(0.25);
    const int later = GameState::instance()->data().adTimePassed;
    EXPECT_GT(later, ticks);
    engine->quit();
    EXPECT_EQ(storedTimer(), later);
}

TEST_F(SaveStateTest, BalancesStopAtTheRecordsRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        int start;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(GameManager&);
        int score, diamonds;
        bool warned;
    };
    // Both balances start at the same value, so a change that touched the wrong one would show.
    // For example, kMax - 5 plus 10 would be 5 past the top and stops at kMax. Subtracting kMin
    // from 0 would give 2147483648, one more than an int holds, and also stops at kMax; negating
    // kMin as an int first would overflow.
    const Case cases[] = {
        {"money past the top", kMax - 5, [](GameManager& m) { m.AddScore(10, ""); }, kMax, kMax - 5, true},
        {"spending past the bottom", kMin + 5, [](GameManager& m) { m.SubstractScore(10); }, kMin, kMin + 5, true},
        {"spending the lowest integer", 0, [](GameManager& m) { m.SubstractScore(kMin); }, kMax, 0, true},
        {"diamonds past the top", kMax, [](GameManager& m) { m.AddDiamonds(1); }, kMax, kMax, true},
        {"subtracting the lowest integer", 0, [](GameManager& m) { m.SubtractDiamonds(kMin); }, 0, kMax, true},
        {"within range", 100, [](GameManager& m) { m.SubtractDiamonds(30); }, 100, 70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartEngine();
        storeSave(R"({"score":)" + std::to_string(c.start) + R"(,"diamonds":)" + std::to_string(c.start) + "}");
        startGame();
        // Cleared after the start, so the warning counted below can only come from the change
        // itself.
        log.clear();
        c.change(*GameManager::instance());
        const GameSaveData_v1& save = GameState::instance()->data();
        EXPECT_EQ(save.score, c.score);
        EXPECT_EQ(save.diamonds, c.diamonds);
        EXPECT_EQ(log.count(tw::LogLevel::Warning), c.warned ? 1u : 0u);
    }
}

TEST_F(SaveStateTest, ARecordTheStoreCannotReadIsNeverSavedOver) {
    // A store that found damage at the record's key, as the on-disk store reports it.
    struct DamagedAtTheRecord final : tw::MemoryPreferenceStore {
        // Only the reported kind is altered; the text itself can still be fetched. The score of 0
        // below therefore shows that the game goes by the kind and does not use the text.
        tw::StoredKind kind(std::string_view key) const override {
            return key == keys::saveRecordV1 ? tw::StoredKind::unreadable : MemoryPreferenceStore::kind(key);
        }
    } damaged;
    damaged.setString(keys::saveRecordV1, R"({"score":800})");
    restartEngine();
    tw::Preferences::install(&damaged);
    startGame();
    EXPECT_EQ(GameState::instance()->data().score, 0);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "The save record under savedData.v1 cannot be read from the store; "
                                                  "started from defaults and will not save over it"));
    EXPECT_FALSE(GameState::instance()->SaveGame());
    // The damaged store is still installed here, so a save on quitting would reach it. The
    // fixture's store is put back afterwards, before the local one is destroyed.
    restartEngine();  // quitting does not save either
    tw::Preferences::install(&store);
    EXPECT_EQ(damaged.getString(keys::saveRecordV1), R"({"score":800})");
}

// Keys the game does not know (a newer version's field, a key name damaged on the disk) are read
// past with one line naming them and go back out unchanged with every save.
TEST_F(SaveStateTest, UnknownKeysAreNamedAndKeptThroughASave) {
    struct Case {
        const char* stored;
        const char* named;  // empty: no line
        nlohmann::json kept;
    };
    // The misspelt "scoru" does not count as the score, so that case starts from 0. Several
    // unknown keys are joined into one line as "voyage, z", and nested objects and null are kept
    // like any other value. The last case has no unknown key and must log nothing.
    const Case cases[] = {
        {R"({"scoru":1200,"diamonds":3})", "scoru", {{"scoru", 1200}}},
        {R"({"score":40,"voyage":{"from":"Bergen","aboard":[1,2]},"z":null})", "voyage, z",
         {{"voyage", {{"from", "Bergen"}, {"aboard", {1, 2}}}}, {"z", nullptr}}},
        {R"({"score":40})", "", nlohmann::json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        restartEngine();
        log.clear();
        storeSave(c.stored);
        startGame();
        const std::string line = std::string("The save record under savedData.v1 has keys this game does not know (") +
                                 c.named + "); they are kept as they are";
        EXPECT_EQ(log.contains(tw::LogLevel::Warning, line), *c.named != 0);
        // Changing a known field proves the record was really rewritten, for example from 40 to
        // 41, and not just left in the store with its unknown keys.
        GameState::instance()->data().score += 1;
        ASSERT_TRUE(GameState::instance()->SaveGame());
        const auto stored = nlohmann::json::parse(store.getString(keys::saveRecordV1));
        EXPECT_EQ(stored["score"], GameState::instance()->data().score);
        for (const auto& [name, value] : c.kept.items()) EXPECT_EQ(stored[name], value) << name;
        restartEngine();  // and again after the next start
        startGame();
        // By now the unknown keys have been loaded from a record the game wrote itself, so they
        // must survive repeated rounds and not just the first.
        const auto again = nlohmann::json::parse(store.getString(keys::saveRecordV1));
        for (const auto& [name, value] : c.kept.items()) EXPECT_EQ(again[name], value) << name;
    }
}

}  // namespace
