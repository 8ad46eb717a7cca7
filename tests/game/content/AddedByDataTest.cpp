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
#include "game/port/OrderTemplates.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/core/GameState.h"
#include "game/progression/LevelingSystem.h"
#include "game/summary/OrderSummary.h"
#include "engine/ui/Text.h"
#include "game/core/SceneryLayer.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/Boatpreviewer.h"
#include "game/shop/Shop.h"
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
    /// Adds `entry` to the list `list` of the copy's asset `path`.
    void append(const char* path, const char* list, const char* entry) {
        const fs::path file = root / (std::string(path) + ".json");
        Json json = Json::parse(std::ifstream(file));
        json[list].push_back(Json::parse(entry));
        std::ofstream(file) << json.dump(1);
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

// In the shop, a ship added by its four files has its preview and its name; one whose berth was
// left out is named at load and still shown, lying past the last berth, and so are those after it.
TEST_F(AddedByDataTest, EveryShipOfTheDataIsInTheShopWithItsPreviewAndItsName) {
    const char* stats = R"({"boatID": "%s", "price": 900, "availableUpgradeStats": [{"label": "Top speed",
        "type": "topspeed", "minLevel": 1, "maxLevel": 2}], "skins": [{"id": "default", "skin": "#202020"}]})";
    const char* model = R"({"boatId": "%s", "length": 20, "beam": 6, "depth": 3,
        "tuning": {"massFraction": 0.5, "sailingDrag": 0.4, "steeringLever": 0.9},
        "views": [{"name": "Close", "eye": [0, 8, -20], "focus": [0, 0, 5]}], "topSpeedKmh": [12, 20]})";
    auto with = [](const char* pattern, const char* id) {
        std::string text = pattern;
        return text.replace(text.find("%s"), 2, id);
    };
    // The dredger comes first and has no berth; the tug after it has all four files.
    for (const char* id : {"dredger", "tug"}) {
        append("ships/ScriptableBoats", "boats", with(stats, id).c_str());
        append("ships/ShipModels", "models", with(model, id).c_str());
    }
    append("ships/Shipyard", "berths", R"({"boatId": "tug", "position": [250, 0, 262], "yawDegrees": 0})");
    append("ui/ShopTexts", "names", R"({"id": "dredger", "name": "Dredger"})");
    append("ui/ShopTexts", "names", R"({"id": "tug", "name": "Harbour Tug"})");
    tw::Resources::setAssetRoot(root);
    startGame();
    EXPECT_EQ(Catalogue::get().faults(),
              std::vector<std::string>{"ships/Shipyard: berths: no berth for ship 'dredger'; it lies past the last berth"});
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "ships/Shipyard: berths: no berth for ship 'dredger'; it lies past the last berth"));

    engine->run(0.1);
    Port& port = *GameManager::instance()->cl_allports[0];
    Ship& ship = *GameManager::instance()->GetActiveShip();
    port.cl_dockingArea->OnDock.raise(ship.cl_boatcontroller.get());
    port.menuController->activeState->inputComponent->OnActionInput.raise("shop_pressed");
    auto* shop = dynamic_cast<Shop*>(port.portShop.get());
    ASSERT_NE(shop, nullptr);
    auto* previewer = engine->findObjectOfType<Boatpreviewer>();
    ASSERT_NE(previewer, nullptr);
    ASSERT_EQ(previewer->boatpreviews.size(), 5u);
    ASSERT_EQ(shop->allBoatStats.size(), 5u);
    const struct {
        int index;
        const char* id;
        const char* name;
    } cases[] = {{3, "dredger", "Dredger"}, {4, "tug", "Harbour Tug"}};
    std::vector<glm::vec3> places;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        shop->PreviewBoat(c.index);
        engine->run(0.1);
        EXPECT_EQ(shop->currentPreviewBoatId, c.id);
        EXPECT_EQ(shop->txt_boatName->text(), c.name);
        const BoatPreview& preview = previewer->boatpreviews[static_cast<size_t>(c.index)];
        EXPECT_EQ(preview.boatId, c.id);
        ASSERT_NE(preview.boatObj.get(), nullptr);
        EXPECT_TRUE(preview.boatObj->activeInHierarchy());
        EXPECT_NE(preview.previewStandpoint.get(), nullptr);
        places.push_back(preview.boatObj->transform().position());
    }
    EXPECT_FLOAT_EQ(places[1].x, 250.0f);
    // Past the last berth (the tug's), as far on from it as it lies from the one before (the panamax's).
    EXPECT_NEAR(places[0].x, 250.0f - 160.0f, 0.01f);
    EXPECT_NEAR(places[0].z, 262.0f + 21.0f, 0.01f);
}

// An eighth port written into the port layout (with its unlock set) is a port of the game like
// the seven: saved by its name, on the map, named in the order lists, and its deliveries go to
// its own levels in the summary; the layout is read once for all of it.
TEST_F(AddedByDataTest, AnEighthPortInTheDataIsOnTheMapInTheOrderListAndInTheSummary) {
    Json layout, unlocks;
    ASSERT_TRUE(tw::Resources::loadJson("world/PortLayout", layout));
    ASSERT_TRUE(tw::Resources::loadJson("world/PortUnlocks", unlocks));
    // Bergen's harbour, between Vineyard Hill and New Strasso on the ring of ports.
    Json port;
    for (const Json& p : layout["ports"])
        if (p["portId"] == "Bergen") port = p;
    port["portId"] = "Harbourgate";
    port["displayName"] = "Harbourgate Quay";
    port["color"] = "#d04090";
    port["position"] = Json::parse("[-433.7, 0, 901.1]");
    port["yawDegrees"] = 334.3;
    port["spawnPosition"] = Json::parse("[-399.0, 0, 829.0]");
    port["spawnYawDegrees"] = 154.3;
    layout["ports"].push_back(port);
    Json unlock;
    for (const Json& u : unlocks["ports"])
        if (u["portId"] == "Bergen") unlock = u;
    unlock["portId"] = "Harbourgate";
    unlocks["ports"].push_back(unlock);
    std::ofstream(root / "world/PortLayout.json") << layout.dump(1);
    std::ofstream(root / "world/PortUnlocks.json") << unlocks.dump(1);
    // A save from a run with the port: where the ship lay and the port's level, by name.
    storeSave(R"({"lastDockedHarbour":"Harbourgate","hasFinishedTutorial":true,
                  "portSaveData":[{"portId":"Harbourgate","xp":120,"level":1},{"portId":"Bergen","xp":40,"level":3}]})");
    tw::Resources::setAssetRoot(root);
    tw::Resources::resetParseCounts();
    startGame();
    engine->run(0.5);
    EXPECT_EQ(Catalogue::get().faults(), std::vector<std::string>{});
    const tw::Resources::ParseCounts counts = tw::Resources::parseCounts();
    EXPECT_EQ(counts.parses, counts.distinctFiles);

    GameManager& manager = *GameManager::instance();
    ASSERT_EQ(manager.cl_allports.size(), 8u);
    const auto id = parseDestination("Harbourgate");
    ASSERT_TRUE(id);
    Port* harbourgate = manager.f_GetPortInfo(*id);
    ASSERT_NE(harbourgate, nullptr);
    EXPECT_EQ(harbourgate, manager.cl_allports[7].get());
    EXPECT_EQ(destinationName(harbourgate->portId), "Harbourgate");
    EXPECT_EQ(harbourgate->displayName(), "Harbourgate Quay");
    EXPECT_EQ(harbourgate->levelingSystem->currentHarbourXp, 120);
    EXPECT_EQ(manager.f_GetPortInfo(Destination::Bergen)->levelingSystem->currentHarbourLevel, 3);
    Ship* ship = manager.GetActiveShip();
    ASSERT_NE(ship, nullptr);
    EXPECT_LT(glm::distance(ship->cl_boatcontroller->transform().position(), harbourgate->portBoatSpawnLocation->transform().position()), 5.0f)
        << "the ship starts where the save left it";

    // The map: its own row and pin, under its name.
    auto* map = engine->findObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    MapDestinationButton* row = nullptr;
    for (auto& button : map->destinationButtons)
        if (button && button->destination.get() == harbourgate) row = button.get();
    ASSERT_NE(row, nullptr);
    map->Open();
    engine->step(0.02);
    ASSERT_NE(row->portText, nullptr);
    EXPECT_EQ(row->portText->text(), "Harbourgate Quay");
    EXPECT_TRUE(row->portText->gameObject().activeInHierarchy());
    tw::GameObject* pin = engine->find("Pin Harbourgate");
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->activeInHierarchy());
    map->Close();
    engine->step(0.02);

    // The order lists name the ports by their ids: an order for Stone Town where the
    // ship lies, then one for the new port at Bergen.
    auto offer = [&](Port& at, const char* to) {
        OrderTemplate bound = Catalogue::record<OrderTemplates>().orders.at(0);
        bound.cargoDestination = to;
        at.startSequence(at.c_RefreshCargo({bound}, 2, false));
    };
    auto listed = [&](Port& at) {
        at.cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        PortMenuController& menu = *at.menuController;
        menu.activeState->inputComponent->OnActionInput.raise("orders_pressed");
        EXPECT_EQ(menu.activeState, &menu.orderSelectionState);
        return menu.orderSelectionState.orderSelectionPageOrderDestinationTexts.at(0)->text();
    };
    offer(*harbourgate, "StoneTown");
    engine->run(0.5);
    const std::string here = listed(*harbourgate);
    EXPECT_EQ(here.rfind("StoneTown(", 0), 0u) << here;
    harbourgate->ReleaseBoatFromDock();
    engine->run(0.5);  // the other ports replace their orders as the ship leaves
    Port& bergen = *manager.f_GetPortInfo(Destination::Bergen);
    ship->cl_boatcontroller->transform().setPosition(bergen.portBoatSpawnLocation->transform().position());
    offer(bergen, "Harbourgate");
    engine->run(0.5);
    ASSERT_FALSE(bergen.list_orders.empty());
    EXPECT_EQ(bergen.list_orders[0]->f_GetDestination(), harbourgate);
    const std::string there = listed(bergen);
    EXPECT_EQ(there.rfind("Harbourgate(", 0), 0u) << there;

    // A delivery there: the summary shows the port's own levels, saved under its name.
    auto* summary = engine->findObjectOfType<OrderSummary>();
    ASSERT_NE(summary, nullptr);
    harbourgate->onDock.raise(harbourgate);  // as its docking area tells it
    EXPECT_EQ(summary->currentLevelingSystem.get(), harbourgate->levelingSystem.get());
    harbourgate->onOrderCompleted.raise(CargoSet::DeliverySummary{true, true, 3, 280, 1000, 560, 500});
    const int level = harbourgate->levelingSystem->currentHarbourLevel;
    EXPECT_GT(level, 1);  // 500 XP climbs from level 1
    bool saved = false;
    for (const PortSaveData& record : GameState::instance()->data().portSaveData)
        saved = saved || (record.portId == "Harbourgate" && record.level == level);
    EXPECT_TRUE(saved) << "the delivery's experience is kept under the port's name";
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
