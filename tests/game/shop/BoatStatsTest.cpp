/*
 * Checks how ship stats are looked up in the catalogue and how each ship's saved record is
 * created, repaired, changed and stored. The fixture builds a tiny catalogue in code and hands it
 * to the base helper; the saved helper then answers requests with records that live in the game
 * state's save data. Tests look both at that live data and at the text in the store, so a change
 * that is made but not written out is caught. The last test needs no fixture and checks the
 * shipped catalogue itself.
 */
#include <nlohmann/json.hpp>

#include "engine/persist/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "game/core/GameState.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// Managers only, with a small catalogue whose second ship lacks some stats and skins.
class BoatStatsTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto catalogue = std::make_shared<ScriptableBoats>();
        BaseBoatStats small;
        small.boatID = "small";
        // The two numbers are the lowest and highest level. A purchased stat that starts at 1
        // means the ship is owned from the start.
        small.availableUpgradeStats = {{"Owned", BoatStatType::purchased, 1, 1},
                                       {"Speed", BoatStatType::topspeed, 1, 3},
                                       {"Accel", BoatStatType::acceleration, 1, 3}};
        small.skins = {{"default", 0, InGameCurrency::Dollars, "#111111", ""},
                       {"red", 10, InGameCurrency::Diamonds, "#ff0000", ""}};
        BaseBoatStats bare;
        bare.boatID = "bare";
        // Starting at 0 makes this ship unowned, and leaving out the other stats forces the
        // fallbacks for missing ones.
        bare.availableUpgradeStats = {{"Owned", BoatStatType::purchased, 0, 1}};
        bare.skins = {{"default", 0, InGameCurrency::Dollars, "#222222", ""}};
        // The first ship is listed again at index 2 so that a lookup by a repeated id has two
        // possible answers.
        catalogue->boats = {small, bare, small};
        tw::GameObject& managers = engine->createObject("Managers");
        managers.addComponent<GameState>();
        managers.addComponent<BaseBoatStatsHelper>().boatData = catalogue;
        managers.addComponent<SavedBoatStatsHelper>();
    }
    SavedBoatStatsHelper& saved() { return *SavedBoatStatsHelper::instance(); }
    BaseBoatStatsHelper& base() { return *BaseBoatStatsHelper::instance(); }
    // This is the live save data, so a test can plant a record here without going through the
    // helper.
    GameSaveData_v1& save() { return GameState::instance()->data(); }
};

TEST_F(BoatStatsTest, FirstRequestBuildsSavesAndMatchesTheRecordFormat) {
    SavedBoatStats* record = saved().GetSyncedBoatStatsForBoat("small");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(save().syncedBoatStats.size(), 1u);
    // Comparing the whole text pins the key order, the numeric stat types and the starting values.
    // Each catalogue stat appears at its lowest level, in catalogue order.
    EXPECT_EQ(tw::toJsonText(*record),
              R"({"boatId":"small","fuelLevel":1000,"boughtUpgrades":[{"type":0,"level":1},{"type":2,"level":1},)"
              R"({"type":3,"level":1}],"boughtSkins":["default"],"currentSkinId":"default",)"
              R"("boughtFlags":["default"],"currentFlagId":"default"})");
    // Reading the store directly shows that the request alone saved the new record, with no
    // separate save call.
    auto stored = nlohmann::json::parse(store.getString("savedData.v1", "{}"));
    EXPECT_EQ(stored["syncedBoatStats"].size(), 1u);
    EXPECT_TRUE(record->GetIsBought());

    EXPECT_EQ(saved().GetSyncedBoatStatsForBoat("small"), record);  // no second record
    EXPECT_EQ(save().syncedBoatStats.size(), 1u);
    SavedBoatStats* bare = saved().GetSyncedBoatStatsForBoat("bare");
    EXPECT_FALSE(bare->GetIsBought());
    // Callers hold plain pointers to records, so adding the second one must not move the first. A
    // container that relocates its elements as it grows would break this.
    EXPECT_EQ(record, &save().syncedBoatStats.front());  // records stay put when others are added
}

TEST_F(BoatStatsTest, StoredRecordIsRepairedOnRequest) {
    // The planted record has only the purchased stat, lacks the default skin, names no skin in use
    // and has no flags at all.
    save().syncedBoatStats.push_back(tw::fromJsonTextOr<SavedBoatStats>(
        R"({"boatId":"small","boughtUpgrades":[{"type":0,"level":1}],"boughtSkins":["red"],"currentSkinId":""})"));
    SavedBoatStats* record = saved().GetSyncedBoatStatsForBoat("small");
    EXPECT_EQ(record->currentSkinId, "default");
    // The repair appends the missing default after what was already bought; it neither reorders
    // nor drops anything.
    EXPECT_EQ(record->boughtSkins, (std::vector<std::string>{"red", "default"}));
    EXPECT_EQ(record->boughtFlags, (std::vector<std::string>{"default"}));
    // A stat the record lacks reads as its authored start level without being added.
    EXPECT_EQ(record->GetSavedStatLevel(BoatStatType::topspeed), 1);
    // Still just the purchased entry, so reading a missing level leaves the record unchanged.
    EXPECT_EQ(record->boughtUpgrades.size(), 1u);
}

TEST_F(BoatStatsTest, SettingAStatOverwritesOrAppendsAndSaves) {
    saved().SaveNewSyncedBoatStat("small", BoatStatType::topspeed, 3);
    // The catalogue gives this ship no fuel capacity, so there is no entry to overwrite and one is
    // appended. The three built from the catalogue plus this one make the four expected below.
    saved().SaveNewSyncedBoatStat("small", BoatStatType::fuelcapacity, 2);
    SavedBoatStats* record = saved().GetSyncedBoatStatsForBoat("small");
    EXPECT_EQ(record->GetSavedStatLevel(BoatStatType::topspeed), 3);
    EXPECT_EQ(record->GetSavedStatLevel(BoatStatType::fuelcapacity), 2);
    EXPECT_EQ(record->boughtUpgrades.size(), 4u);
    // Fuel capacity is type 1, and finding it in the stored text proves the change was written
    // out, not just held in memory.
    EXPECT_NE(store.getString("savedData.v1", "").find(R"({"type":1,"level":2})"), std::string::npos);
}

TEST_F(BoatStatsTest, LookupsFallBackAsTheyShould) {
    EXPECT_EQ(saved().GetSyncedBoatStatsForBoat("ghost"), nullptr);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "Critical error! Tried to find information on boat id ghost but "
                                                  "boatbasetats does not have such an id!"));
    // A failed request must not leave an empty record behind in the save.
    EXPECT_TRUE(save().syncedBoatStats.empty());

    // An unknown id answers 0, which is also the first ship's index, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(base().GetIndexOfBoat("ghost"), 0);
    EXPECT_EQ(base().GetIndexOfBoat("small"), 2);  // a repeated id answers its last position
    EXPECT_EQ(base().GetBoatSkinForSkinId("small", "red"), "#ff0000");
    // An unknown skin id falls back to the colour of the ship's default skin.
    EXPECT_EQ(base().GetBoatSkinForSkinId("small", "nope"), "#111111");
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Could not find requested skin for boat, returning default skin!"));
    EXPECT_EQ(base().GetInitialLevelForStat("bare", BoatStatType::topspeed), 1);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning,
                             "The requested initial stat for type topspeed does not exist, returning 1"));
    // A stat the ship lacks gets the range 1 to 2 and a warning, while an authored one comes back
    // as written, 1 to 3 below.
    EXPECT_EQ(base().GetBaseBoatStatsForId("bare")->GetMinMaxLevelRange(BoatStatType::acceleration),
              (std::array<int, 2>{1, 2}));
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Could not find min max levels for requested type acceleration"));
    EXPECT_EQ(base().GetBaseBoatStatsForId("small")->GetMinMaxLevelRange(BoatStatType::topspeed),
              (std::array<int, 2>{1, 3}));
}

// The lookups fall back quietly enough to hide a gap in the data, so the real catalogue is checked
// entry by entry here.
TEST(ShipCatalogueTest, TheShippedCatalogueHasAnOwnedStarterAndShipsToBuy) {
    ScriptableBoats catalogue;
    ASSERT_TRUE(tw::Resources::loadRecord("ships/ScriptableBoats", catalogue));
    ASSERT_GE(catalogue.boats.size(), 3u);
    EXPECT_EQ(catalogue.boats[0].boatID, "small");
    int owned = 0;
    for (const auto& boat : catalogue.boats) {
        SCOPED_TRACE(boat.boatID);
        bool hasDefaultSkin = false;
        for (const auto& skin : boat.skins) hasDefaultSkin |= skin.id == "default";
        EXPECT_TRUE(hasDefaultSkin);
        for (BoatStatType t : {BoatStatType::purchased, BoatStatType::topspeed, BoatStatType::acceleration,
                               BoatStatType::fuelcapacity}) {
            auto it = std::find_if(boat.availableUpgradeStats.begin(), boat.availableUpgradeStats.end(),
                                   [&](const InitialBoatStat& s) { return s.type == t; });
            // This has to be fatal, since the lines below dereference the iterator.
            ASSERT_NE(it, boat.availableUpgradeStats.end()) << boatStatTypeName(t);
            EXPECT_LE(it->minLevel, it->maxLevel);
            // A purchased stat starting above 0 marks a ship the player has without paying.
            if (t == BoatStatType::purchased && it->minLevel != 0) ++owned;
        }
    }
    EXPECT_EQ(owned, 1);  // only the starter is owned from the start
}

}  // namespace
