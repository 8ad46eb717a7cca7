// The game's definitions as data: every shipped asset reads cleanly, the ports and ships it
// defines are complete, stats are written by name, and the lens widens in a narrow window.
#include <gtest/gtest.h>

#include <set>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/resources/Resources.h"
#include "game/camera/AspectFieldOfView.h"
#include "game/content/Hud.h"
#include "game/content/Obstacles.h"
#include "game/port/PortLayout.h"
#include "game/content/SceneSettings.h"
#include "game/core/Destination.h"
#include "game/port/PortSymbol.h"
#include "game/ship/ShipModel.h"
#include "game/core/BaseBoatStats.h"

namespace {

using namespace tide;

// A record counts as clean only when loadRecord returns true and the log took neither a warning
// nor an error, so a field that fell back to its default with a line still fails. The checks are
// EXPECTs, so the record is returned even after a failure and the caller goes on with whatever was
// read.
template <class Record>
Record loadCleanly(const char* path) {
    tw::CapturingLogSink log;
    Record record;
    EXPECT_TRUE(tw::Resources::loadRecord(path, record)) << path;
    EXPECT_EQ(log.count(tw::LogLevel::Warning) + log.count(tw::LogLevel::Error), 0u) << path;
    return record;
}

TEST(ContentData, EveryPortIsDefinedOnceWithANameAColourAndASymbol) {
    auto layout = loadCleanly<PortLayout>(PortLayout::assetPath);
    std::set<std::string> ids, symbols;
    for (const PortDefinition& port : layout.ports) {
        SCOPED_TRACE(port.portId);
        EXPECT_TRUE(parseDestination(port.portId));
        // insert gives false in second for an id already in the set, so a port defined twice fails
        // here under its own trace.
        EXPECT_TRUE(ids.insert(port.portId).second);
        EXPECT_FALSE(port.displayName.empty());
        EXPECT_TRUE(tw::parseColor(port.color));
        EXPECT_TRUE(isPortSymbol(port.symbol));
        EXPECT_TRUE(symbols.insert(port.symbol).second);  // never a colour alone
        EXPECT_GE(port.pickupArea.spawnLocations.size(), 2u);
        EXPECT_GT(port.harbourCalm.startDistance, port.harbourCalm.endDistance);
    }
    EXPECT_EQ(ids.size(), 7u);
}

TEST(ContentData, EveryShipOfTheCatalogueIsBuiltSailsAndReachesItsTopSpeedLevels) {
    auto catalogue = loadCleanly<ScriptableBoats>("ships/ScriptableBoats");
    auto models = loadCleanly<ShipModels>(ShipModels::assetPath);
    // An empty list would let the loop below pass without checking a single ship, hence the
    // ASSERT.
    ASSERT_FALSE(catalogue.boats.empty());
    for (const BaseBoatStats& boat : catalogue.boats) {
        SCOPED_TRACE(boat.boatID);
        const ShipModel& model = models.forShip(boat.boatID);
        EXPECT_EQ(model.boatId, boat.boatID);
        EXPECT_GE(model.views.size(), 2u);
        EXPECT_GT(model.tuning.massFraction, 0.0f);
        EXPECT_LT(model.tuning.massFraction, 1.0f);  // it floats
        // The speed table holds one entry per level, level 1 first, and topSpeedAtLevel repeats
        // the last entry beyond its end. With three entries and a maxLevel of 5, levels 4 and 5
        // would bring no more speed than level 3.
        for (const InitialBoatStat& stat : boat.availableUpgradeStats) {
            if (stat.type == BoatStatType::topspeed) {
                EXPECT_GE(static_cast<int>(model.topSpeedKmh.size()), stat.maxLevel);
            }
        }
    }
    // These records are dropped at once; the checks inside loadCleanly are all that is wanted of
    // them.
    loadCleanly<SceneSettings>(SceneSettings::assetPath);
    loadCleanly<ObstacleLayout>(ObstacleLayout::assetPath);
    loadCleanly<CanvasDefinitions>(CanvasDefinitions::assetPath);
}

// Levels count from 1, so level 1 reads index 0 and level 3 reads index 2. Level 0 gives no speed,
// and level 9 is held at the last entry, 30.
TEST(ContentData, TopSpeedIsTheTablesEntryForTheLevel) {
    ShipModel model;
    model.topSpeedKmh = {10.0f, 20.0f, 30.0f};
    EXPECT_EQ(model.topSpeedAtLevel(0), 0.0f);
    EXPECT_EQ(model.topSpeedAtLevel(1), 10.0f);
    EXPECT_EQ(model.topSpeedAtLevel(3), 30.0f);
    EXPECT_EQ(model.topSpeedAtLevel(9), 30.0f);
}

struct StatCase {
    const char* json;
    bool ok;
    // Compared only when ok is true, so the failing cases leave it at its zero value.
    BoatStatType type;
};

TEST(ContentData, StatsAreReadByNameOrNumberAndWrittenAsNumbers) {
    for (const StatCase& c : {StatCase{R"({"type": "topspeed"})", true, BoatStatType::topspeed},
                              StatCase{R"({"type": 3})", true, BoatStatType::acceleration},
                              StatCase{R"({"type": "warp"})", false, {}}, StatCase{R"({"type": 9})", false, {}},
                              StatCase{R"({"type": true})", false, {}}}) {
        SCOPED_TRACE(c.json);
        InitialBoatStat stat;
        std::string error;
        EXPECT_EQ(tw::fromJsonText(c.json, stat, &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(stat.type, c.type);
        } else {
            // rfind from position 0 can match only at the very start, so the result is 0 when the
            // error begins with the field's path and npos otherwise.
            EXPECT_EQ(error.rfind("/type", 0), 0u) << error;  // names the field
        }
    }
    BoatSkin skin;
    EXPECT_TRUE(tw::fromJsonText(R"({"currency": "Diamonds"})", skin));
    EXPECT_EQ(skin.currency, InGameCurrency::Diamonds);
    EXPECT_NE(tw::toJsonText(skin).find("\"currency\":1"), std::string::npos);
}

TEST(ContentData, TheLensWidensInANarrowWindowToKeepTheSides) {
    const float wide = 16.0f / 9.0f;
    EXPECT_FLOAT_EQ(fieldOfViewForAspect(55, wide, wide, 100), 55.0f);
    EXPECT_FLOAT_EQ(fieldOfViewForAspect(55, wide, 2340.0f / 1080.0f, 100), 55.0f);  // wider: as it is
    const float square = fieldOfViewForAspect(55, wide, 1.0f, 100);
    // The width seen follows tan(fov / 2) times the aspect, so a square window needs the tangent
    // raised by 16/9: 0.521 becomes 0.925, which is about 85.6 degrees.
    EXPECT_NEAR(std::tan(glm::radians(square) / 2), std::tan(glm::radians(55.0f) / 2) * wide, 1e-4f);
    // Keeping the sides here would take about 127 degrees, so the limit of 100 decides.
    EXPECT_FLOAT_EQ(fieldOfViewForAspect(55, wide, 1080.0f / 2340.0f, 100), 100.0f);  // at most the limit
}

}  // namespace
