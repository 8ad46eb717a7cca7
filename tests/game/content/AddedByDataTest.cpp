// Ships and ports come from data alone: a fourth entry in the catalogue and the ship models gives
// a fourth ship in the game scene, built with its own hull, tuning and views; a port's entry in the
// port layout is the whole port.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/camera/CameraStandPoint.h"
#include "game/port/GameManager.h"
#include "game/map/Map.h"
#include "game/map/MapDestinationButton.h"
#include "game/content/Catalogue.h"
#include "game/port/Port.h"
#include "game/core/SceneryLayer.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/Boatpreviewer.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace tide;
using Json = nlohmann::ordered_json;

class AddedByDataTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        root = fs::temp_directory_path() / ("tidewright-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(tw::Resources::assetRoot(), root, fs::copy_options::recursive);
    }
    void TearDown() override {
        GameFixture::TearDown();
        tw::Resources::setAssetRoot({});
        fs::remove_all(root);
    }
    void append(const char* path, const char* list, const char* entry) {
        Json json;
        ASSERT_TRUE(tw::Resources::loadJson(path, json));
        json[list].push_back(Json::parse(entry));
        std::ofstream(root / (std::string(path) + ".json")) << json.dump(1);
    }
    /// Rewrites the port `portId` of the port layout with `change`.
    void changePort(const char* portId, const std::function<void(Json&)>& change) {
        Json json;
        ASSERT_TRUE(tw::Resources::loadJson("world/PortLayout", json));
        for (Json& port : json["ports"])
            if (port["portId"] == portId) change(port);
        std::ofstream(root / "world/PortLayout.json") << json.dump(1);
    }
    fs::path root;
};

TEST_F(AddedByDataTest, AShipInTheDataIsAShipInTheHarbour) {
    append("ships/ScriptableBoats", "boats",
           R"({"boatID": "tug", "price": 900, "availableUpgradeStats": [{"label": "Top speed", "type": "topspeed",
               "minLevel": 1, "maxLevel": 2}], "skins": [{"id": "default", "skin": "#202020"}]})");
    append("ships/ShipModels", "models",
           R"({"boatId": "tug", "length": 20, "beam": 6, "depth": 3,
               "tuning": {"massFraction": 0.5, "sailingDrag": 0.4, "steeringLever": 0.9},
               "views": [{"name": "Close", "eye": [0, 8, -20], "focus": [0, 0, 5]}], "topSpeedKmh": [12, 20]})");
    append("ships/Shipyard", "berths", R"({"boatId": "tug", "position": [250, 0, 262], "yawDegrees": 0})");
    append("ui/ShopTexts", "names", R"({"id": "tug", "name": "Harbour Tug"})");
    tw::Resources::setAssetRoot(root);
    startGame();
    // Its four files agree: nothing is reported, and the shop has its model and its name.
    EXPECT_EQ(Catalogue::get().faults(), std::vector<std::string>{});
    auto* previewer = engine->findObjectOfType<Boatpreviewer>();
    ASSERT_NE(previewer, nullptr);
    ASSERT_EQ(previewer->boatpreviews.size(), 4u);
    EXPECT_EQ(previewer->boatpreviews[3].boatId, "tug");
    EXPECT_FLOAT_EQ(previewer->boatpreviews[3].boatObj->transform().position().x, 250.0f);
    ASSERT_NE(Catalogue::get().ship(BoatId{"tug"}), nullptr);
    EXPECT_EQ(Catalogue::get().ship(BoatId{"tug"})->name, "Harbour Tug");

    Ship* tug = nullptr;
    for (auto& ship : GameManager::instance()->allShips)
        if (ship && ship->boatId == "tug") tug = ship.get();
    ASSERT_NE(tug, nullptr);
    EXPECT_EQ(GameManager::instance()->allShips.size(), 4u);
    ASSERT_EQ(tug->arr_cameraStandpoints.size(), 1u);
    EXPECT_EQ(tug->arr_cameraStandpoints[0]->gameObject().name(), "Close");
    BoatController& controller = *tug->cl_boatcontroller;
    EXPECT_FLOAT_EQ(controller.rigidBody->mass(), 20.0f * 6.0f * 3.0f * 1000.0f * 0.5f);
    EXPECT_FLOAT_EQ(controller.engine->avgRigidbodyDrag, 0.4f);
    EXPECT_FLOAT_EQ(controller.engine->transform().localPosition().z, -20.0f * 0.9f);
}

// A port is all data: its name, its order places, its docking time and its quay come from its
// definition in the port layout.
TEST_F(AddedByDataTest, APortIsBuiltFromItsDefinition) {
    changePort("Bergen", [](Json& port) {
        port["displayName"] = "North Bergen";
        port["dockingSeconds"] = 5.0;
        port["pickupArea"]["spawnLocations"].push_back(Json::parse(R"({"position": [-28, 3, -9], "yawDegrees": 0})"));
        port["quay"]["warehouses"].push_back(Json::parse(R"({"position": [40, 60], "size": [20, 30, 20]})"));
    });
    tw::Resources::setAssetRoot(root);
    startGame();
    Port* bergen = nullptr;
    for (auto& port : GameManager::instance()->cl_allports)
        if (port->portId == Destination::Bergen) bergen = port.get();
    ASSERT_NE(bergen, nullptr);
    EXPECT_EQ(bergen->gameObject().name(), "North Bergen");
    // The map's row asks the port for its name; the layout was read once for the whole scene.
    auto* map = engine->findObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    bool onTheMap = false;
    for (auto& row : map->destinationButtons)
        onTheMap = onTheMap || (row && row->destination.get() == bergen && row->portName == "North Bergen");
    EXPECT_TRUE(onTheMap);
    EXPECT_EQ(bergen->displayName(), "North Bergen");
    EXPECT_EQ(bergen->arr_cargoSetSpawnLocations.size(), 3u);
    EXPECT_FLOAT_EQ(bergen->cl_dockingArea->dockingDuration, 5.0f);
    // The new warehouse stands solid where the data puts it.
    EXPECT_TRUE(tw::Physics::checkBox(bergen->transform().transformPoint({40, 25, 60}), glm::vec3(0.5f),
                                      glm::quat(1, 0, 0, 0), kSceneryMask));
}


// Screens and pickup kinds are found by the name the data gives them: a name nobody registered
// (or a canvas that is not there) is one line naming the file, and everything else is built.
TEST_F(AddedByDataTest, AScreenOrPickupKindNobodyRegisteredIsOneLineAndTheRestIsBuilt) {
    Json canvases, obstacles;
    ASSERT_TRUE(tw::Resources::loadJson("ui/Canvases", canvases));
    ASSERT_TRUE(tw::Resources::loadJson("world/Obstacles", obstacles));
    canvases["screens"].push_back(Json::parse(R"({"layout": "Lighthouse", "canvas": "GlobalCanvas"})"));
    canvases["screens"].push_back(Json::parse(R"({"layout": "Diamonds", "canvas": "AtticCanvas"})"));
    const size_t pickups = obstacles["pickups"].size();
    for (float x : {40.0f, 60.0f})  // two of them, still one line
        obstacles["pickups"].push_back(Json{{"kind", "whirlpool"}, {"position", {x, 0, 40}}});
    std::ofstream(root / "ui/Canvases.json") << canvases.dump(1);
    std::ofstream(root / "world/Obstacles.json") << obstacles.dump(1);
    tw::Resources::setAssetRoot(root);
    startGame();

    const std::vector<std::pair<tw::LogLevel, std::string>> expected{
        {tw::LogLevel::Error, "ui/Canvases: screens: no screen 'Lighthouse' is registered; skipped"},
        {tw::LogLevel::Error, "ui/Canvases: screens: screen 'Diamonds' is on no canvas 'AtticCanvas'; skipped"},
        {tw::LogLevel::Warning, "world/Obstacles: pickups: unknown kind 'whirlpool'; skipped"},
    };
    for (const auto& [level, line] : expected) {
        size_t seen = 0;
        for (const tw::LogLine& l : log.lines) seen += l.level == level && l.message == line;
        EXPECT_EQ(seen, 1u) << line;
    }
    // The screens and pickups that are registered are all there.
    auto named = [&](std::string_view name) {  // active or not
        for (const auto& object : engine->objects())
            if (object->name() == name) return object.get();
        return static_cast<tw::GameObject*>(nullptr);
    };
    tw::GameObject* pickupsRoot = named("SeaPickups");
    ASSERT_NE(pickupsRoot, nullptr);
    EXPECT_EQ(pickupsRoot->transform().childCount(), pickups);
    for (const char* control : {"BoatJoystick", "Shop Button", "Summary Close Button", "Diamonds"})
        EXPECT_NE(named(control), nullptr) << control;
}

}  // namespace
