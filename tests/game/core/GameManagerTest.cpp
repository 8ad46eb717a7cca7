/*
 * Starts the whole game from a stored save and checks what GameManager makes of it: which ship is
 * sailed, where it is placed, who has control, and what is written back. The save has to be in the
 * preference store before startGame; after that the tests change GameState's data directly and
 * call f_SetupSavedGameGameVars to have it applied, as on leaving the shop. The last tests turn to
 * the Singleton base through which the managers are reached: when it makes an instance, when it
 * answers none, and which of two it picks.
 */
#include "engine/core/Component.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/LevelLoader.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class GameManagerTest : public twtest::GameFixture {
protected:
    // Dereferenced unchecked, as is the active ship below, so these helpers are for use after
    // startGame.
    GameManager& manager() { return *GameManager::instance(); }
    glm::vec3 shipPosition() { return manager().GetActiveShip()->cl_boatcontroller->transform().position(); }
    glm::vec3 spawnOf(int port) { return manager().cl_allports[port]->portBoatSpawnLocation->transform().position(); }
};

TEST_F(GameManagerTest, FirstStartUsesShipZeroAtPortZero) {
    startGame();
    GameManager& gm = manager();
    ASSERT_GE(gm.allShips.size(), 3u);
    ASSERT_EQ(gm.cl_allports.size(), 7u);
    EXPECT_EQ(gm.GetActiveShip(), gm.allShips[0].get());
    EXPECT_EQ(gm.GetActiveShip()->boatId, "small");
    const GameSaveData_v1& save = GameState::instance()->data();
    EXPECT_EQ(save.equippedBoatId, "small");
    EXPECT_EQ(save.lastDockedHarbour, destinationName(gm.cl_allports[0]->portId));
    EXPECT_NEAR(glm::distance(shipPosition(), spawnOf(0)), 0.0f, 1e-3f);
    EXPECT_FALSE(gm.allShips[1]->gameObject().activeSelf());
    EXPECT_TRUE(gm.GetActiveShip()->cl_boatcontroller->hasControl());
}

TEST_F(GameManagerTest, SavedShipAndPortAreRestoredAndUnknownOnesCorrected) {
    // The upgrade of type 0 at level 1 is what marks the feeder as bought; without it the starter
    // would be sailed instead.
    storeSave(R"({"equippedBoatId":"feeder","lastDockedHarbour":"Bergen",)"
              R"("syncedBoatStats":[{"boatId":"feeder","boughtUpgrades":[{"type":0,"level":1}]}]})");
    startGame();
    EXPECT_EQ(manager().GetActiveShip()->boatId, "feeder");
    Port* bergen = manager().f_GetPortInfo(Destination::Bergen);
    ASSERT_NE(bergen, nullptr);
    EXPECT_NEAR(glm::distance(shipPosition(), bergen->portBoatSpawnLocation->transform().position()), 0.0f, 1e-3f);

    restartEngine();
    // This store lives only as long as the test, so the fixture's own is installed again at the
    // end, before this one goes out of scope.
    tw::MemoryPreferenceStore other;
    tw::Preferences::install(&other);
    other.setString("savedData.v1", R"({"equippedBoatId":"nosuchship","lastDockedHarbour":"Atlantis"})");
    startGame();
    EXPECT_EQ(manager().GetActiveShip()->boatId, "small");
    EXPECT_EQ(GameState::instance()->data().lastDockedHarbour, "NewStrasso");
    EXPECT_EQ(GameState::instance()->data().equippedBoatId, "small");
    tw::Preferences::install(&store);
}

// The ship sailed is one the record bought; any other saved id sails the starter, with a line.
TEST_F(GameManagerTest, OnlyABoughtShipIsSailedElseTheStarterWithALine) {
    struct Case {
        const char* equipped;
        const char* records;
        const char* sailed;
        const char* line;  // empty: none
    };
    const Case cases[] = {
        {"feeder", R"([{"boatId":"feeder","boughtUpgrades":[{"type":0,"level":1}]}])", "feeder", ""},
        {"feeder", R"([{"boatId":"feeder","boughtUpgrades":[{"type":0,"level":0}]}])", "small",
         "The saved ship 'feeder' was never bought; sailing the small instead"},
        {"panamax", "[]", "small", "The saved ship 'panamax' was never bought; sailing the small instead"},
        {"nosuchship", R"([{"boatId":"nosuchship","boughtUpgrades":[{"type":0,"level":1}]}])", "small",
         "The saved ship 'nosuchship' is not in the game; sailing the small instead"},
        {"small", "[]", "small", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipped + std::string(" ") + c.records);
        // A fresh engine and an empty log for each case, and the save stored before the start, so
        // that neither the ship nor a line from the case before can be taken for this one's.
        restartEngine();
        log.clear();
        storeSave(std::string(R"({"equippedBoatId":")") + c.equipped + R"(","syncedBoatStats":)" + c.records + "}");
        startGame();
        EXPECT_EQ(manager().GetActiveShip()->boatId, c.sailed);
        EXPECT_EQ(GameState::instance()->data().equippedBoatId, c.sailed);
        int lines = 0;
        // Counts by the common opening of the messages, so a second line or one with other wording
        // fails too, and the cases without a line prove that there was none.
        for (const tw::LogLine& line : log.lines) lines += line.message.starts_with("The saved ship");
        EXPECT_EQ(lines, *c.line ? 1 : 0);
        if (*c.line) {
            EXPECT_TRUE(log.contains(tw::LogLevel::Warning, c.line));
        }
    }
}

TEST_F(GameManagerTest, LeavingTheShopWithTheSameShipMovesNothing) {
    startGame();
    Ship* ship = manager().GetActiveShip();
    // A spot away from the berth: had the call placed the ship again, it would have moved from
    // here.
    ship->cl_boatcontroller->transform().setPosition({123, 0, 45});
    manager().f_SetupSavedGameGameVars();
    EXPECT_EQ(manager().GetActiveShip(), ship);
    EXPECT_NEAR(glm::distance(shipPosition(), glm::vec3(123, 0, 45)), 0.0f, 1e-4f);
    EXPECT_TRUE(ship->cl_boatcontroller->hasControl());
}

TEST_F(GameManagerTest, LeavingTheShopWithAnotherShipSwapsAndPlacesIt) {
    startGame();
    GameState::instance()->data().lastDockedHarbour = "Drimic";
    GameState::instance()->data().equippedBoatId = "panamax";
    // The equipped id alone is not enough: without this record the call would fall back to the
    // small ship.
    SavedBoatStats bought;  // the shop bought it
    bought.boatId = "panamax";
    bought.boughtUpgrades = {{BoatStatType::purchased, 1}};
    GameState::instance()->data().syncedBoatStats.push_back(bought);
    Ship* old = manager().GetActiveShip();
    manager().f_SetupSavedGameGameVars();
    Ship* now = manager().GetActiveShip();
    EXPECT_EQ(now->boatId, "panamax");
    EXPECT_FALSE(old->gameObject().activeSelf());
    EXPECT_TRUE(now->gameObject().activeSelf());
    EXPECT_FALSE(old->cl_boatcontroller->hasControl());
    EXPECT_TRUE(now->cl_boatcontroller->hasControl());
    Port* drimic = manager().f_GetPortInfo(Destination::Drimic);
    EXPECT_NEAR(glm::distance(shipPosition(), drimic->portBoatSpawnLocation->transform().position()), 0.0f, 1e-3f);
}

TEST_F(GameManagerTest, ControlHandOverEndsTheOldReceiverBeforeStartingTheNew) {
    startGame();
    // Writes each call into a list shared by both probes, so the order between the two receivers
    // can be read from it. The calls pointer must be set before a probe is given control.
    struct Probe : tw::Component, IControllable {
        std::vector<std::string>* calls = nullptr;
        std::string label;
        void f_OnStartControl() override { calls->push_back(label + " start"); }
        void f_OnEndControl() override { calls->push_back(label + " end"); }
    };
    std::vector<std::string> calls;
    auto& a = engine->createObject("a").addComponent<Probe>();
    auto& b = engine->createObject("b").addComponent<Probe>();
    a.calls = b.calls = &calls;
    a.label = "a";
    b.label = "b";
    // The ship had control until now but writes nothing to the list. The first call adds "a
    // start", the second "a end" and "b start", and the null one only ends b.
    manager().f_SetControl(&a);
    manager().f_SetControl(&b);
    manager().f_SetControl(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a start", "a end", "b start", "b end"}));
    // A receiver destroyed while in control is not called when control moves on.
    manager().f_SetControl(&a);
    engine->destroy(a.gameObject());
    engine->step(0.0);
    manager().f_SetControl(&b);
    EXPECT_EQ(calls.back(), "b start");
    // With "a start" directly before "b start", no "a end" came between them, so the destroyed
    // receiver was left alone.
    EXPECT_EQ(calls[calls.size() - 2], "a start");
}

TEST_F(GameManagerTest, BalancesAreSavedAtOnceAndDiamondsRaiseTheirEvent) {
    startGame();
    manager().AddScore(0, "");
    // Adding nothing still writes the save, so a score of 0 is already in the store.
    EXPECT_NE(store.getString("savedData.v1", "").find("\"score\":0"), std::string::npos);
    manager().AddScore(250, "");
    manager().SubstractScore(50);
    manager().AddDiamonds(7);  // nobody listens: saves, raises nothing
    // 0 + 250 - 50 leaves 200. The search text relies on diamonds being written right after score,
    // without spaces.
    EXPECT_NE(store.getString("savedData.v1", "").find("\"score\":200,\"diamonds\":7"), std::string::npos);
    int raised = 0;
    // Added after the 7 diamonds came in, so only the subtraction is counted, which leaves 5.
    manager().OnDiamondsChanged.add(tw::Handler<>::keyed(&raised, 0, [&] { ++raised; }));
    manager().SubtractDiamonds(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameState::instance()->data().diamonds, 5);
}

TEST_F(GameManagerTest, RefreshingCargoSkipsTheExcludedPort) {
    startGame();
    Port* excluded = manager().cl_allports[2].get();
    // The counts are taken first and compared as differences, since the ports may have been
    // refreshed during the start.
    std::vector<int> before;
    for (auto& port : manager().cl_allports) before.push_back(port->cargoRefreshCount());
    manager().f_RefreshPortsCargo(excluded);
    for (size_t i = 0; i < before.size(); ++i) {
        Port* port = manager().cl_allports[i].get();
        EXPECT_EQ(port->cargoRefreshCount(), before[i] + (port == excluded ? 0 : 1));
    }
}

// A type of the test's own that no scene holds, so the accessor has to make it.
struct Lonely : Singleton<Lonely> {};

TEST_F(GameManagerTest, SingletonMakesOneFindsDuplicatesAndAnswersNoneAfterDestruction) {
    Lonely* made = Lonely::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) Lonely");
    EXPECT_EQ(Lonely::instance(), made);
    engine->destroy(made->gameObject());
    engine->step(0.01);
    // A destroyed singleton is not made anew on the next call; the accessor answers null with a
    // warning.
    EXPECT_EQ(Lonely::instance(), nullptr);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning,
                             "[Singleton] Instance 'Lonely' already destroyed on application quit. Won't create "
                             "again - returning null."));
}

TEST_F(GameManagerTest, SingletonDestroyedByASceneUnloadAnswersNoneUntilTheNextSceneLoads) {
    startGame();
    GameState* first = GameState::instance();
    ASSERT_NE(first, nullptr);
    // While the old scene is torn down the accessor answers none; the new scene brings its own.
    GameState* duringTeardown = first;
    struct Watcher : tw::Component {
        GameState** seen;
        void onDestroy() override { *seen = GameState::instance(); }
    };
    engine->find("Managers")->addComponent<Watcher>().seen = &duringTeardown;
    engine->loadScene(SceneNames::mainScene);
    engine->step(0.01);
    EXPECT_EQ(duringTeardown, nullptr);
    GameState* second = GameState::instance();
    ASSERT_NE(second, nullptr);
    // The accessor gives an object it makes itself the "(singleton)" name, so another name shows
    // that this one came with the new scene.
    EXPECT_NE(second->gameObject().name(), "(singleton) GameState");
}

TEST_F(GameManagerTest, TwoActiveInstancesAreReportedAndTheFirstIsUsed) {
    auto& a = engine->createObject("a").addComponent<Lonely>();
    engine->createObject("b").addComponent<Lonely>();
    // Both exist before the first call to the accessor, so it has to choose: it reports the error
    // and still answers with the one created first.
    EXPECT_EQ(Lonely::instance(), &a);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

}  // namespace
