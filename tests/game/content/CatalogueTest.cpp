// The catalogue of definitions: a ship assembled from its four files by id, berths found by the
// ship they name, and every reference that leads nowhere reported at load in one line naming the
// file and the field, while the game goes on with a default.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/Catalogue.h"
#include "support/GameFixture.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;
using namespace tide;
using Json = nlohmann::ordered_json;

class CatalogueTest : public ::testing::Test {
public:
    void SetUp() override { fs::copy(tw::Resources::assetRoot(), dir.path(), fs::copy_options::recursive); }
    void TearDown() override { tw::Resources::setAssetRoot({}); }
    /// Rewrites one asset of the copy with `change`.
    void edit(const std::string& path, const std::function<void(Json&)>& change) {
        const fs::path file = dir.path() / (path + ".json");
        Json json = Json::parse(std::ifstream(file));
        change(json);
        std::ofstream(file) << json.dump(1);
    }
    /// The catalogue of the copy, read now.
    const Catalogue& load() {
        tw::Resources::setAssetRoot(dir.path());
        return Catalogue::get();
    }
    twtest::TempDir dir{"catalogue"};
};

Json tugStats() {
    return Json::parse(R"({"boatID": "tug", "price": 900, "availableUpgradeStats": [{"label": "Top speed",
        "type": "topspeed", "minLevel": 1, "maxLevel": 2}], "skins": [{"id": "default", "skin": "#202020"}]})");
}

TEST_F(CatalogueTest, TheShippedDataIsWhole) {
    tw::CapturingLogSink log;
    const Catalogue& catalogue = load();
    EXPECT_EQ(catalogue.faults(), std::vector<std::string>{});
    ASSERT_EQ(catalogue.ships().size(), 3u);
    for (const ShipDefinition& ship : catalogue.ships()) {
        EXPECT_TRUE(ship.hasModel) << ship.id.value;
        EXPECT_TRUE(ship.hasBerth) << ship.id.value;
        EXPECT_NE(ship.name, ship.id.value) << "a ship with a name of its own";
    }
}

// Each dangling reference is one line naming the file and the field; the rest still loads.
TEST_F(CatalogueTest, ADanglingReferenceIsNamedAtLoad) {
    struct Case {
        const char* what;
        std::function<void(CatalogueTest&)> damage;
        std::vector<std::string> lines;
        bool only = true;  // no other fault
    };
    const std::vector<Case> cases = {
        {"a ship in the catalogue alone",
         [](CatalogueTest& t) { t.edit("ships/ScriptableBoats", [](Json& j) { j["boats"].push_back(tugStats()); }); },
         {"ships/ShipModels: models: no model for ship 'tug'; it takes the first one",
          "ships/Shipyard: berths: no berth for ship 'tug'; it lies past the last berth",
          "ui/ShopTexts: names: no name for ship 'tug'; the shop shows its id"}},
        {"a berth that names another ship",
         [](CatalogueTest& t) { t.edit("ships/Shipyard", [](Json& j) { j["berths"][1]["boatId"] = "tug"; }); },
         {"ships/Shipyard: berths: no berth for ship 'feeder'; it lies past the last berth"}},
        {"a port without its unlock set",
         [](CatalogueTest& t) {
             t.edit("world/PortUnlocks", [](Json& j) {
                 Json& ports = j["ports"];
                 for (size_t i = 0; i < ports.size(); ++i)
                     if (ports[i]["portId"] == "Bergen") ports.erase(i);
             });
         },
         {"world/PortUnlocks: ports: no unlock set for port 'Bergen'; its levels unlock nothing"}},
        {"an order bound for no port",
         [](CatalogueTest& t) { t.edit("world/OrderTemplates", [](Json& j) { j["orders"][2]["cargoDestination"] = "Atlantis"; }); },
         {"world/OrderTemplates: orders[2].cargoDestination: no port 'Atlantis'; the port that offers it chooses one"}},
        {"a tutorial naming ports that are not there",
         [](CatalogueTest& t) {
             t.edit("tutorial/Tutorial", [](Json& j) {
                 j["pickupPort"] = "Atlantis";
                 j["steps"][3]["port"] = "harbour";
             });
         },
         {"tutorial/Tutorial: pickupPort: no port 'Atlantis'",
          "tutorial/Tutorial: steps[3].port: no port 'harbour' (a step is bound to \"pickup\" or \"dropOff\")"}},
        {"a port twice in the layout, and one without an id",
         [](CatalogueTest& t) {
             t.edit("world/PortLayout", [](Json& j) {
                 Json& ports = j["ports"];
                 ports.push_back(ports[2]);
                 ports.push_back(ports[3]);
                 ports.back()["portId"] = "";
             });
         },
         {"world/PortLayout: ports[7].portId: port 'Bergen' is there twice; the second is left out",
          "world/PortLayout: ports[8].portId: a port without an id; it is left out"}},
        {"a port the layout no longer has",
         [](CatalogueTest& t) {
             t.edit("world/PortLayout", [](Json& j) {
                 Json& ports = j["ports"];
                 for (size_t i = 0; i < ports.size(); ++i)
                     if (ports[i]["portId"] == "Drimic") ports.erase(i);
             });
         },
         // The tutorial's voyage and some orders went there.
         {"world/OrderTemplates: orders[9].cargoDestination: no port 'Drimic'; the port that offers it chooses one",
          "tutorial/Tutorial: order.cargoDestination: no port 'Drimic'"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        fs::remove_all(dir.path());
        SetUp();
        c.damage(*this);
        tw::CapturingLogSink log;
        const Catalogue& catalogue = load();
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(catalogue.faults().begin(), catalogue.faults().end(), line), catalogue.faults().end())
                << line;
            EXPECT_TRUE(log.contains(tw::LogLevel::Error, line)) << line;
        }
        // Nothing else is wrong with the data, and the ships are all there.
        if (c.only) EXPECT_EQ(catalogue.faults().size(), c.lines.size());
        EXPECT_GE(catalogue.ships().size(), 3u);
    }
}

// Berths name their ship, whatever their order; a shipyard from before they did gives them out
// in the ships' order.
TEST_F(CatalogueTest, ABerthBelongsToTheShipItNames) {
    edit("ships/Shipyard", [](Json& j) { std::swap(j["berths"][0], j["berths"][2]); });
    const Catalogue& byId = load();
    ASSERT_TRUE(byId.ship(BoatId{"small"}) && byId.ship(BoatId{"small"})->hasBerth);
    EXPECT_FLOAT_EQ(byId.ship(BoatId{"small"})->berth.position[0], 295.0f);
    EXPECT_FLOAT_EQ(byId.ship(BoatId{"panamax"})->berth.position[0], 410.0f);

    edit("ships/Shipyard", [](Json& j) {
        for (Json& berth : j["berths"]) berth.erase("boatId");
    });
    const Catalogue& byOrder = load();
    EXPECT_EQ(byOrder.faults(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(byOrder.ship(BoatId{"small"})->berth.position[0], 410.0f);  // the first berth now
    EXPECT_FLOAT_EQ(byOrder.ship(BoatId{"panamax"})->berth.position[0], 295.0f);
}

// Building the whole game scene, and playing a moment of it, reads each asset file once; the
// controls the tutorial points at are all on the screens built.
class SceneAssetsTest : public twtest::GameFixture {};

TEST_F(SceneAssetsTest, TheSceneReadsEachAssetOnce) {
    tw::Resources::resetParseCounts();
    startGame();
    engine->run(1.0);
    const tw::Resources::ParseCounts counts = tw::Resources::parseCounts();
    EXPECT_GT(counts.distinctFiles, 40u);
    EXPECT_EQ(counts.parses, counts.distinctFiles);
    EXPECT_EQ(Catalogue::get().faults(), std::vector<std::string>{});
}

TEST_F(SceneAssetsTest, ATutorialControlNoScreenHasIsNamed) {
    twtest::TempDir dir("catalogue-controls");
    fs::copy(tw::Resources::assetRoot(), dir.path(), fs::copy_options::recursive);
    const fs::path file = dir.path() / "tutorial/Tutorial.json";
    Json json = Json::parse(std::ifstream(file));
    json["steps"][4]["pointAt"] = "Order Button 9";
    std::ofstream(file) << json.dump(1);
    tw::Resources::setAssetRoot(dir.path());
    startGame();
    tw::Resources::setAssetRoot({});
    EXPECT_TRUE(log.contains(tw::LogLevel::Error,
                             "tutorial/Tutorial: steps[4].pointAt: no control 'Order Button 9' on any screen"));
}

}  // namespace
