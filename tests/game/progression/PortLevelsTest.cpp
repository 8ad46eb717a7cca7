// Every port of the game keeps its own experience and level in the save record: a first start
// gives each a level-1 record, every change is stored at once and only in that port's record,
// and a new run on the same store finds the levels again, as the state report shows.
#include <nlohmann/json.hpp>

#include "game/port/GameManager.h"
#include "game/bot/GameReport.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/port/Port.h"
#include "game/progression/LevelingSystem.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class PortLevelsTest : public twtest::GameFixture {
protected:
    // Looks the port up anew on each call, so after a restart it finds the new run's system and no
    // reference from the earlier engine is kept.
    LevelingSystem& levels(Destination port) {
        Port* p = GameManager::instance()->f_GetPortInfo(port);
        EXPECT_TRUE(p && p->levelingSystem);
        return *p->levelingSystem;
    }
    /// The port records as stored: name to {xp, level}.
    std::map<std::string, std::pair<int, int>> storedRecords() {
        // With no record stored yet the text falls back to "{}", which gives an empty map instead
        // of a parse error.
        auto json = nlohmann::json::parse(store.getString(PreferenceKeys::saveRecordV1, "{}"));
        std::map<std::string, std::pair<int, int>> out;
        for (const auto& r : json.value("portSaveData", nlohmann::json::array()))
            out[r.at("portId").get<std::string>()] = {r.at("xp").get<int>(), r.at("level").get<int>()};
        // Records with the same name fold into one map entry, so a map smaller than the array
        // shows that a port was stored twice.
        EXPECT_EQ(out.size(), json.value("portSaveData", nlohmann::json::array()).size()) << "one record per port";
        return out;
    }
};

TEST_F(PortLevelsTest, AFirstStartStoresALevelOneRecordForEveryPort) {
    startGame();
    const auto records = storedRecords();
    ASSERT_EQ(records.size(), 7u);
    // The ids 1 to 7 are cast to Destination, and each stored record is looked up by that
    // destination's name.
    for (int id = 1; id <= 7; ++id) {
        const Destination port = static_cast<Destination>(id);
        EXPECT_EQ(records.at(destinationName(port)), std::make_pair(0, 1)) << destinationName(port);
        EXPECT_EQ(levels(port).currentHarbourLevel, 1);
        EXPECT_EQ(levels(port).nextLevelXp, 300);
    }
    EXPECT_TRUE(log.contains(tw::LogLevel::Log, "Creating new port save data."));
}

TEST_F(PortLevelsTest, AnAwardIsStoredForItsPortOnlyAndFoundAgainInTheNextRun) {
    startGame();
    // The first level costs 300, so of the 350 awarded 50 remain as progress within level 2.
    levels(Destination::Bergen).AddExperience(350);  // level 2 with 50 over
    auto records = storedRecords();
    EXPECT_EQ(records.at("Bergen"), std::make_pair(50, 2));
    EXPECT_EQ(records.at("Drimic"), std::make_pair(0, 1));
    levels(Destination::Drimic).AddExperience(120);
    // Drimic's award writes the save record again; Bergen's entry must come through that write
    // unchanged.
    EXPECT_EQ(storedRecords().at("Bergen"), std::make_pair(50, 2));

    // The new run has only the store to learn the levels from, so what follows shows that the
    // awards were written and are read back.
    restartEngine();
    startGame();
    EXPECT_EQ(levels(Destination::Bergen).currentHarbourXp, 50);
    EXPECT_EQ(levels(Destination::Bergen).currentHarbourLevel, 2);
    EXPECT_EQ(levels(Destination::Bergen).nextLevelXp, 400);
    EXPECT_EQ(levels(Destination::Drimic).currentHarbourXp, 120);
    EXPECT_EQ(storedRecords().size(), 7u);
    const auto report = describeGame()["portLevels"];
    EXPECT_EQ(report["Bergen"], nlohmann::ordered_json({{"xp", 50}, {"level", 2}, {"nextLevelXp", 400}}));
    EXPECT_EQ(report["StoneTown"], nlohmann::ordered_json({{"xp", 0}, {"level", 1}, {"nextLevelXp", 300}}));
}

TEST_F(PortLevelsTest, StoredRecordsAreLoadedBeforeTheFirstFrameAndKeptInRange) {
    // Only two of the seven ports have a record here, and Bergen's lies beyond the range on both
    // counts.
    storeSave(R"({"portSaveData":[{"portId":"Drimic","xp":120,"level":4},{"portId":"Bergen","xp":9999,"level":40}]})");
    startGame();
    EXPECT_EQ(levels(Destination::Drimic).currentHarbourXp, 120);
    // The step grows by 100 with each level: 300 at level 1, 400 at level 2 and so 600 at level 4.
    EXPECT_EQ(levels(Destination::Drimic).nextLevelXp, 600);
    EXPECT_EQ(levels(Destination::Bergen).currentHarbourLevel, 12);
    const auto records = storedRecords();
    // The five ports missing from the save got records of their own beside the two loaded ones.
    EXPECT_EQ(records.size(), 7u);
    EXPECT_EQ(records.at("Drimic"), std::make_pair(120, 4));
    // The corrected values are stored too: level 40 comes down to the top level 12, and 9999 xp to
    // 1400.
    EXPECT_EQ(records.at("Bergen"), std::make_pair(1400, 12));
}

}  // namespace
