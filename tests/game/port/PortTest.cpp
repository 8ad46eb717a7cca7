#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/port/GameManager.h"
#include "game/content/HoldGrid.h"
#include "game/hold/CargoSettler.h"
#include "game/hold/Voxel.h"
#include "game/port/Mooring.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/port/PortLayout.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/core/PortLayers.h"
#include "game/port/Port.h"
#include "game/content/PortAreas.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class PortTest : public twtest::GameFixture {
protected:
    GameManager& manager() { return *GameManager::instance(); }
    /// Lets the order replacements that were asked for finish (they wait for two frame ends).
    void settle() {
        // One step more than the two frame ends the replacement waits for.
        for (int i = 0; i < 3; ++i) engine->step(0.02);
    }
    // A snapshot of which orders are on offer where. The pointers serve as identities and are only
    // compared, never followed, because an order may have been replaced since. A port without
    // orders gets no entry, so at() would throw for it.
    std::map<Port*, std::vector<CargoSet*>> offers() {
        std::map<Port*, std::vector<CargoSet*>> out;
        for (auto& port : manager().cl_allports)
            for (auto& order : port->list_orders) out[port.get()].push_back(order.get());
        return out;
    }
};

TEST_F(PortTest, PortsOfferTwoOrdersUpToOnePerSpawnLocationNeverForThemselves) {
    startGame();
    for (int round = 0; round < 8; ++round) {
        settle();
        for (auto& port : manager().cl_allports) {
            const size_t spawns = port->arr_cargoSetSpawnLocations.size();
            const size_t offered = port->list_orders.size();
            // With two spawn locations the lower and the upper limit meet, so the count is fixed;
            // ports with more may offer any number in between.
            if (spawns == 2) EXPECT_EQ(offered, 2u) << destinationName(port->portId);
            EXPECT_GE(offered, 2u);
            EXPECT_LE(offered, spawns);
            for (auto& order : port->list_orders) {
                ASSERT_TRUE(order);
                EXPECT_NE(order->cargoDestination, port->portId);
                EXPECT_FALSE(order->cargoItems.empty());
            }
        }
        // Passing no port refreshes all of them; leaving a port spares the one that was left. The
        // next round settles before it looks at the new orders.
        manager().f_RefreshPortsCargo(nullptr);
    }
}

// Docked, the sailing controls give way to the port menu's overview; its exit button leaves,
// control goes back to the ship with its controls, and the countdowns of the containers aboard
// start.
TEST_F(PortTest, WhileDockedOnlyThePortMenuShowsAndLeavingStartsTheCountdownsAboard) {
    startGame();
    settle();
    Port& port = *manager().cl_allports[0];
    Ship& ship = *manager().GetActiveShip();
    Container& aboard = *port.list_orders.at(0)->cargoItems.at(0);
    // Put on the ship's list directly, without loading, so that there is a countdown to watch.
    ship.AddToContainerList(&aboard);
    tw::GameObject& sailing = *ship.cl_boatcontroller->joystickCanvas;
    tw::GameObject& overview = *port.menuController->portOverViewState.overviewPage;
    EXPECT_TRUE(sailing.activeInHierarchy());
    EXPECT_FALSE(overview.activeInHierarchy());

    // The event the docking area raises once its wait is over, sent here without moving the ship.
    port.cl_dockingArea->OnDock.raise(ship.cl_boatcontroller.get());
    settle();
    EXPECT_FALSE(sailing.activeInHierarchy());
    EXPECT_TRUE(overview.activeInHierarchy());
    // Being aboard is not enough to start the countdown; it waits until the ship leaves.
    EXPECT_FALSE(aboard.bonusTimerRunning());

    engine->find("Overview Exit Button")->getComponent<tw::ui::Button>()->click();
    settle();
    EXPECT_FALSE(ship.IsDocked());
    EXPECT_EQ(manager().currentControllable, static_cast<IControllable*>(ship.cl_boatcontroller.get()));
    EXPECT_TRUE(sailing.activeInHierarchy());
    EXPECT_FALSE(overview.activeInHierarchy());
    EXPECT_TRUE(aboard.bonusTimerRunning());
    port.menuController->OnExitPortMenu.raise();  // once out, leaving again does nothing
    EXPECT_FALSE(ship.IsDocked());
    EXPECT_EQ(manager().currentControllable, static_cast<IControllable*>(ship.cl_boatcontroller.get()));
}

TEST_F(PortTest, DockingTakesControlSavesThePortAndLeavingRefreshesEveryOtherPort) {
    startGame();
    settle();
    Port& port = *manager().cl_allports[1];
    Ship& ship = *manager().GetActiveShip();
    const auto before = offers();
    int docked = 0;
    port.onDock.add(tw::Handler<Port*>::keyed(&docked, 0, [&](Port*) { ++docked; }));
    port.cl_dockingArea->OnDock.raise(ship.cl_boatcontroller.get());
    EXPECT_EQ(docked, 1);
    EXPECT_TRUE(ship.IsDocked());
    EXPECT_EQ(manager().currentControllable, static_cast<IControllable*>(&port));
    EXPECT_EQ(GameState::instance()->data().lastDockedHarbour, destinationName(port.portId));
    // Every port's name plate gives way to the port menu while the ship lies docked.
    for (auto& p : manager().cl_allports) EXPECT_FALSE(p->cl_destinationIndicator->activeSelf());

    port.menuController->OnExitPortMenu.raise();  // the player leaves the port
    EXPECT_FALSE(ship.IsDocked());
    EXPECT_EQ(manager().currentControllable, static_cast<IControllable*>(ship.cl_boatcontroller.get()));
    for (auto& p : manager().cl_allports) EXPECT_TRUE(p->cl_destinationIndicator->activeSelf());
    settle();
    const auto after = offers();
    for (auto& p : manager().cl_allports) {
        if (p.get() == &port)
            EXPECT_EQ(after.at(p.get()), before.at(p.get()));  // the same orders stay on offer
        else
            EXPECT_NE(after.at(p.get()), before.at(p.get())) << destinationName(p->portId);
    }
}

// Every port docks a ship in 3 seconds: its data says so and its docking area takes the data.
TEST_F(PortTest, EveryPortsDockingAreaTakesItsThreeSecondsFromThePortsData) {
    PortLayout layout;
    ASSERT_TRUE(tw::Resources::loadRecord(PortLayout::assetPath, layout));
    startGame();
    ASSERT_EQ(manager().cl_allports.size(), layout.ports.size());
    for (const PortDefinition& d : layout.ports) {
        SCOPED_TRACE(d.portId);
        EXPECT_EQ(d.dockingSeconds, 3.0f);
        const auto port = std::find_if(manager().cl_allports.begin(), manager().cl_allports.end(),
                                       [&](auto& p) { return destinationName(p->portId) == d.portId; });
        ASSERT_NE(port, manager().cl_allports.end());
        EXPECT_EQ((*port)->cl_dockingArea->dockingDuration, d.dockingSeconds);
    }
    PortDefinition other = layout.ports.front();  // a port of other data docks in its own time
    other.dockingSeconds = 1.5f;
    tw::GameObject& object = engine->createObject("Other port");
    object.setActive(false);
    Port& port = object.addComponent<Port>();
    buildPortAreas(*engine, port, other);
    EXPECT_EQ(port.cl_dockingArea->dockingDuration, 1.5f);
}

// Docking at each port in turn: the countdowns of the containers aboard stop where they are
// (and stay stopped while the ship lies there), and the port is written to the store at once.
TEST_F(PortTest, DockingStopsTheCountdownsAboardAndWritesThePortToTheStore) {
    startGame();
    settle();
    Ship& ship = *manager().GetActiveShip();
    // From the first port of the two: leaving it replaces the other ports' orders, not its own.
    Container& aboard = *manager().cl_allports[1]->list_orders.at(0)->cargoItems.at(0);
    ship.AddToContainerList(&aboard);
    for (size_t i : {size_t{1}, size_t{2}}) {
        Port& port = *manager().cl_allports[i];
        SCOPED_TRACE(destinationName(port.portId));
        ship.StartLoadedContainerTimers();
        for (int k = 0; k < 100; ++k) engine->step(0.02);
        ASSERT_TRUE(aboard.bonusTimerRunning());
        port.cl_dockingArea->OnDock.raise(ship.cl_boatcontroller.get());
        const int left = aboard.f_GetTimeLeft();
        EXPECT_FALSE(aboard.bonusTimerRunning());
        for (int k = 0; k < 150; ++k) engine->step(0.02);
        EXPECT_EQ(aboard.f_GetTimeLeft(), left);
        const auto stored = nlohmann::json::parse(store.getString(PreferenceKeys::saveRecordV1, "{}"));
        EXPECT_EQ(stored.value("lastDockedHarbour", ""), destinationName(port.portId));
        port.menuController->OnExitPortMenu.raise();
        settle();
    }
}

// The starter ship backs from its spawn point into the first port's docking area through the
// real physics, docks, and is brought alongside the berth, upright the whole time.
TEST_F(PortTest, ADockedShipLiesAlongsideItsBerthUpright) {
    startGame();
    if (auto* surface = engine->find("Ocean")) surface->setActive(false);  // only looks
    Port& port = *manager().cl_allports[0];
    BoatController& boat = *manager().GetActiveShip()->cl_boatcontroller;
    auto tilt = [&] {  // degrees between the hull's up and the world's
        glm::vec3 up = boat.transform().rotation() * glm::vec3(0, 1, 0);
        return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    };
    boat.forwardThrottle = -1.0f;
    float worstTilt = 0.0f;
    for (int i = 0; i < 50 * 40; ++i) {
        if (manager().GetActiveShip()->IsDocked()) boat.forwardThrottle = 0.0f;
        engine->step(0.02);
        worstTilt = std::max(worstTilt, tilt());
    }
    ASSERT_TRUE(manager().GetActiveShip()->IsDocked());
    EXPECT_LT(worstTilt, 10.0f);
    const tw::Transform& berth = port.cl_dockingArea->transform();
    glm::vec3 offset = boat.transform().position() - berth.position();
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 2.0f);
    glm::vec3 along = berth.rotation() * glm::vec3(1, 0, 0);  // the quay's direction
    glm::vec3 heading = boat.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(std::abs(glm::dot(glm::normalize(glm::vec2(heading.x, heading.z)), glm::vec2(along.x, along.z))), 0.99f);
    const Mooring* mooring = port.getComponent<Mooring>();
    ASSERT_TRUE(mooring);
    EXPECT_FALSE(mooring->isMadeFast()) << "a ship warped in alongside never counts as stalled";
}

// A docked hull the lines can only drive into the quay wall (its berth lies behind the wall) is
// not pushed on: it comes to rest against the wall, level with the quay's foot, and its full
// hold settles, as it would alongside.
TEST_F(PortTest, AHullHeldAgainstTheQuayComesToRestAndItsHoldSettles) {
    startGame();
    Port& port = *manager().cl_allports[0];
    Ship& ship = *manager().GetActiveShip();
    BoatController& boat = *ship.cl_boatcontroller;
    const tw::Transform& area = port.cl_dockingArea->transform();
    boat.TeleportTo(area.position(), area.rotation() * tw::eulerToQuat({0, 90, 0}));
    for (int i = 0; i < 500 && !ship.IsDocked(); ++i) engine->step(0.02);
    ASSERT_TRUE(ship.IsDocked());
    Mooring* mooring = port.getComponent<Mooring>();
    ASSERT_TRUE(mooring && mooring->ship);
    Voxel* hold = nullptr;
    for (Voxel* v : ship.gameObject().getComponentsInChildren<Voxel>())
        if (v->b_isVoxelPlacementArea) hold = v;
    ASSERT_TRUE(hold);
    ASSERT_FALSE(stowFullHold(*engine, *hold, nullptr).empty());
    tw::GameObject& behindTheWall = engine->createObject("BehindTheWall");
    behindTheWall.transform().setPositionAndRotation(
        area.transformPoint({0, 0, mooring->quayDistance + 15.0f}), area.rotation());
    mooring->berth = &behindTheWall;
    const float startHeight = boat.transform().position().y;

    for (int i = 0; i < 8 * 50; ++i) engine->step(0.02);
    EXPECT_TRUE(mooring->isMadeFast());
    CargoSettler* settler = boat.gameObject().getComponent<CargoSettler>();
    ASSERT_TRUE(settler);
    float fastest = 0.0f;
    int settledSteps = 0;
    for (int i = 0; i < 4 * 50; ++i) {
        engine->step(0.02);
        const glm::vec3 v = boat.rigidBody->velocity();
        fastest = std::max(fastest, glm::length(glm::vec2(v.x, v.z)));
        settledSteps += settler->isSettled();
    }
    EXPECT_LT(fastest, 0.05f) << "m/s, the hull still driven into the wall";
    EXPECT_GT(settledSteps, 3 * 50) << "of 200 steps, the hold settled";
    EXPECT_LT(boat.transform().position().y - startHeight, 1.0f) << "m, the hull rode up the quay";
}

// A docking area alone, with a ship-like body that enters it through the physics.
class DockingAreaTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The layer rules are set before any collider is made; they decide which bodies the area
        // notices.
        configurePortLayers(*physics);
        tw::GameObject& areaObject = engine->createObject("DockingArea");
        areaObject.setLayer(PortLayers::DockingArea);
        areaObject.addComponent<tw::BoxCollider>(glm::vec3(20, 10, 20)).setTrigger(true);
        area = &areaObject.addComponent<SimpleDockingArea>();
        area->dockingAreaMesh = &engine->createObject("Marker");
        tw::GameObject& barObject = engine->createObject("Bar");
        bar = &barObject.addComponent<tw::ui::Slider>();
        // Hidden at the start, so a visible bar later proves that the area switched it on.
        barObject.setActive(false);
        area->dockingProgressBar = bar;
        area->OnDock.add(tw::Handler<BoatController*>::keyed(&docks, 0, [&](BoatController*) { ++docks; }));
        boat = &body("Boat", PortLayers::Default);
        boat->addComponent<BoatController>();
        // A second collider on the same ship: the area is entered by hull and mast but must count
        // them as one visit.
        engine->createObject("Mast", &boat->transform()).addComponent<tw::BoxCollider>(glm::vec3(1, 8, 1));
    }
    // The body starts 100 m away, well outside the area, and has no gravity, so it stays at its
    // height instead of falling out of the trigger during a wait.
    tw::GameObject& body(const char* name, int layer) {
        tw::GameObject& o = engine->createObject(name);
        o.setLayer(layer);
        o.transform().setPosition({100, 0, 0});
        o.addComponent<tw::Rigidbody>().setUseGravity(false);
        o.addComponent<tw::BoxCollider>(glm::vec3(2, 2, 6));
        return o;
    }
    // Sets the physics body and the transform together, so that neither carries the old position
    // into the next step.
    void moveTo(tw::GameObject& o, glm::vec3 p) {
        o.getComponent<tw::Rigidbody>()->setPosition(p);
        o.transform().setPosition(p);
    }
    void wait(double seconds) {
        // The small margin absorbs the rounding of the summed 0.02 steps, which could otherwise
        // add an extra step at the end.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
    SimpleDockingArea* area = nullptr;
    tw::ui::Slider* bar = nullptr;
    tw::GameObject* boat = nullptr;
    int docks = 0;
};

TEST_F(DockingAreaTest, LeavingEarlyCancelsAndStayingDocksOnce) {
    moveTo(*boat, {0, 0, 0});
    wait(2.0);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_GT(bar->value(), 0.5f);
    moveTo(*boat, {100, 0, 0});
    // Together with the first wait this makes 4 s, longer than a docking needs, so a countdown
    // that went on after leaving would have docked by now.
    wait(2.0);
    EXPECT_EQ(docks, 0);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(area->dockingAreaMesh->activeSelf());

    moveTo(*boat, {0, 0, 0});  // hull and mast enter: one docking
    wait(3.2);
    EXPECT_EQ(docks, 1);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(area->dockingAreaMesh->activeSelf());
    // Staying inside for longer than a whole docking takes must not start another one.
    wait(4.0);
    EXPECT_EQ(docks, 1);
}

// A ship docks once it has stayed in the area for the area's docking time, not before.
TEST_F(DockingAreaTest, DockingTakesTheAreasDockingTime) {
    for (float seconds : {1.5f, 3.0f, 4.5f}) {
        SCOPED_TRACE(seconds);
        area->dockingDuration = seconds;
        docks = 0;
        moveTo(*boat, {0, 0, 0});
        wait(seconds - 0.1f);
        EXPECT_EQ(docks, 0);
        wait(0.2);
        EXPECT_EQ(docks, 1);
        moveTo(*boat, {100, 0, 0});
        wait(0.1);
    }
}

TEST_F(DockingAreaTest, OnlyShipsDock) {
    tw::GameObject& crate = body("Crate", PortLayers::Container);
    // Apart from the mast, the crate is built like the boat and waits longer than the 3.2 s in
    // which the boat docks, so the layer is what keeps it out.
    crate.addComponent<BoatController>();  // even one that could steer is kept out by its layer
    moveTo(crate, {0, 0, 0});
    wait(4.0);
    EXPECT_EQ(docks, 0);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace
