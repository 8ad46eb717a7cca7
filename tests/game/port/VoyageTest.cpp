// The voyage under way survives the game being ended without warning: loaded in port, sailed out
// and paused, the game is killed (nothing more reaches the store) and started again. The ship is
// where it was, its containers lie in their cells and count down from where they were, the ports
// offer the same orders, and the cargo delivers and completes its order with the pay it was worth.
// A voyage that cannot be read is kept aside and the game starts without it.
#include <algorithm>
#include <map>

#include "engine/physics/Rigidbody.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/hold/CargoSettler.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/VoyageKeeper.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;
namespace keys = tide::PreferenceKeys;

namespace {

/// What one container aboard is: its order, its shape and place in the hull, its countdown.
struct Aboard {
    // The template name of the order the container belongs to; together with `index` it identifies
    // a container across a restart, when the objects themselves are new.
    std::string order;
    int index = 0;
    // Kept in the hull's own coordinates, so the ship's drift or turning between two snapshots
    // does not count as the cargo having moved.
    glm::vec3 onHull{0.0f};
    int cells = 0;
    int timeLeft = 0;
    // Only the identity is compared, not place or countdown: ("A", 0) comes before ("A", 1), which
    // comes before ("B", 0). Two sorted snapshots can then be matched entry by entry even though
    // the other fields differ.
    bool operator<(const Aboard& o) const { return std::tie(order, index) < std::tie(o.order, o.index); }
};

// Fixture for tests that end the game and start it again over the same store. `begin()` must run
// before any helper is used, and once more after each restart, because it looks up the pointers
// the helpers work through.
class VoyageTest : public twtest::GameFixture {
protected:
    void begin() {
        startGame();
        manager = GameManager::instance();
        ship = manager->GetActiveShip();
        ASSERT_TRUE(ship);
        hull = &ship->cl_boatcontroller->transform();
        // Cleared first, so that after a restart the check below cannot pass on the hold of the
        // previous run.
        hold = nullptr;
        for (auto& child : hull->children())
            if (auto* v = child->gameObject().getComponent<Voxel>()) hold = v;
        ASSERT_TRUE(hold);
    }
    void run(double seconds) { engine->run(seconds, 0.04); }
    // Matches the exact level and only the beginning of the message, so a caller can stop after
    // the part it cares about, such as the number of containers.
    bool logged(tw::LogLevel level, std::string_view start) const {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const tw::LogLine& l) { return l.level == level && l.message.starts_with(start); });
    }
    /// Docks at the first port and sets an order of narrow containers (one column each, at least
    /// `least` of them) down in the bottom of the hold side by side, the first `load` of them
    /// (all when negative); returns that order.
    CargoSet* loadAnOrderInPort(size_t least = 1, int load = -1) {
        Port& port = *manager->cl_allports.front();
        // Raising the event docks the ship at once, without sailing into the area and waiting out
        // its docking time.
        port.cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        run(0.5);
        CargoSet* chosen = nullptr;
        // The orders on offer may hold none that fits, so the port is asked for fresh ones up to
        // 20 times. If none turns up the result is null, which callers have to check.
        for (int attempt = 0; attempt < 20 && !chosen; ++attempt) {
            for (auto& order : port.list_orders) {
                const auto& items = order->cargoItems;
                // At most three containers, each one cell wide and one cell high, so that each
                // gets a column of its own in the loop below. Their length along z is left open.
                const bool narrow = items.size() <= 3 && std::all_of(items.begin(), items.end(), [](auto& c) {
                    return c->voxelRepresentation->i_voxelSize.x == 1 && c->voxelRepresentation->i_voxelSize.y == 1;
                });
                // Of the fitting orders the one with the most containers wins; on a tie the first
                // found stays.
                if (narrow && items.size() >= least && (!chosen || items.size() > chosen->cargoItems.size()))
                    chosen = order.get();
            }
            if (!chosen) {
                // New orders are not in place straight after the request, hence the short run
                // before the list is searched again.
                port.f_RefreshCargo();
                run(0.2);
            }
        }
        if (!chosen) return nullptr;
        // Columns run -1, 0, 1, which is why an order of more than three containers is not
        // accepted above.
        int column = -1;
        for (auto& c : chosen->cargoItems) {
            // With `load` 1 the first pass sees 1 and places a container, and the second sees 0
            // and stops. A negative `load` only moves further from 0, so the whole order is
            // loaded.
            if (load-- == 0) break;
            const glm::ivec3 cell(column++, Voxel::rangeStart(hold->i_voxelSize.y), 0);
            // The cell is turned into a world position and the hull's rotation is used, so the
            // container sits square in the hold whichever way the ship lies.
            c->transform().setPositionAndRotation(hold->f_CellIndexToWorldCoordinate(cell).position, hull->rotation());
        }
        // Gives the containers time to come to rest and be counted as aboard before a test looks
        // at them.
        run(2.0);
        return chosen;
    }
    std::vector<Aboard> aboard() const {
        std::vector<Aboard> out;
        for (auto& c : ship->loadedContainers) {
            // Empty references are skipped before anything is read through them, and a container
            // listed more than once is taken once, so the size of the result is the number of
            // distinct containers.
            if (!c || std::any_of(out.begin(), out.end(), [&](const Aboard& a) {
                    return a.order == c->parentSet->templateName && a.index == c->orderIndex;
                }))
                continue;
            out.push_back({c->parentSet->templateName, c->orderIndex, hull->inverseTransformPoint(c->transform().position()),
                           c->cellCount(), c->i_timeleft});
        }
        // The order in which the ship lists its containers may differ after a restart; sorting
        // makes entry i the same container in both snapshots.
        std::sort(out.begin(), out.end());
        return out;
    }
    /// Every port's orders on offer: template, destination, time limit and the containers left.
    std::map<std::string, std::vector<std::string>> offers() const {
        // A port without orders gets no entry, and the orders keep their listed sequence, so
        // comparing two results also compares that sequence. The text holds the order's full time
        // limit rather than the time remaining, so running countdowns do not alter it.
        std::map<std::string, std::vector<std::string>> out;
        for (auto& port : manager->cl_allports)
            for (auto& order : port->list_orders)
                if (order)
                    out[destinationName(port->portId)].push_back(order->templateName + " for " +
                                                                  destinationName(order->cargoDestination) + " in " +
                                                                  std::to_string(order->i_deliveryTimeSeconds) + " s");
        return out;
    }
    /// The game ends with nothing more written (the system killed it), then starts again.
    void killAndStart() {
        // Both records are copied before the engine is shut down, because that shutdown is a clean
        // quit and may write to the store. Wiping the store and putting the copies back leaves
        // just what was saved up to the moment of the kill.
        const std::string record = store.getString(keys::saveRecordV1), voyage = store.getString(keys::voyageV1);
        restartEngine();
        store.deleteAll();
        store.setString(keys::saveRecordV1, record);
        // With no voyage saved the key stays absent, rather than present with an empty text.
        if (!voyage.empty()) store.setString(keys::voyageV1, voyage);
        // Cleared before the new start, so that `logged` finds only messages of the run that
        // follows.
        log.clear();
        begin();
        run(1.0);
    }

    /// Lifts the container out of the hold as the crane does and lets it down on `port`'s
    /// delivery area, `slot` places along.
    void deliver(Container& c, Port& port, int slot) {
        c.f_Pickup();
        // Slots 0, 1 and 2 lie at x offsets -3, 0 and 3 from the middle of the area, so containers
        // do not land on each other. Each starts 2 above the area and drops once released.
        c.transform().setPosition(port.cl_cargoDeliveryAreaTrigger->transform().position() +
                                  glm::vec3(3.0f * float(slot - 1), 2.0f, 0.0f));
        run(0.1);
        c.f_Release();
        run(1.5);
    }
    /// Sails out of the first port and docks at `destination`.
    Port& sailTo(Destination destination) {
        // Leaving goes through the first port's menu, so the ship has to be docked there. The
        // helper steers nothing: after two seconds it raises the docking event of the destination
        // itself.
        manager->cl_allports.front()->menuController->OnExitPortMenu.raise();
        run(2.0);
        Port& port = *manager->f_GetPortInfo(destination);
        port.cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        run(0.5);
        return port;
    }

    // These four point into the running game and are set by `begin()`; what was read through them
    // before a restart has to be copied if it is needed afterwards.
    GameManager* manager = nullptr;
    Ship* ship = nullptr;
    tw::Transform* hull = nullptr;
    Voxel* hold = nullptr;
};

TEST_F(VoyageTest, KilledAtSeaTheGameStartsAgainWithItsCargoCountingDownAndDeliversIt) {
    begin();
    CargoSet* order = loadAnOrderInPort();
    ASSERT_TRUE(order);
    const Destination destination = order->cargoDestination;
    // Taken by value while the order is untouched, since the order object is not available for
    // comparison after the restart.
    const CargoSet::DeliverySummary worth = order->GetDeliverySummary();
    const int containers = static_cast<int>(order->cargoItems.size());
    ASSERT_EQ(static_cast<int>(aboard().size()), containers);
    manager->cl_allports.front()->menuController->OnExitPortMenu.raise();  // leave port
    for (int s = 0; s < 8; ++s) {
        ship->cl_boatcontroller->forwardThrottle = 1.0f;
        run(1.0);
    }
    // The ship loses its way for three seconds, so that it is still within 1 m of `at` after the
    // second that `killAndStart` runs.
    ship->cl_boatcontroller->forwardThrottle = 0.0f;
    run(3.0);
    // Pausing is the last chance to save here. The snapshots below are taken after it, so they
    // describe the state the new start should bring back.
    engine->setPaused(true);  // the player leaves the game; the system ends it later
    engine->step(0.02);
    const std::vector<Aboard> before = aboard();
    const auto offered = offers();
    const glm::vec3 at = hull->position();
    // About eleven seconds have passed since leaving. With a limit of 120 the countdown must read
    // below 112, which shows that it really ran before the kill.
    ASSERT_LT(before.front().timeLeft, order->i_deliveryTimeSeconds - 8) << "counting down at sea";

    killAndStart();
    EXPECT_TRUE(logged(tw::LogLevel::Log, "Restored the voyage from New Strasso: the ship at sea where it was with " +
                                               std::to_string(containers)));
    EXPECT_LT(glm::distance(hull->position(), at), 1.0f);
    EXPECT_EQ(offers(), offered);
    const std::vector<Aboard> after = aboard();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].order + " #" + std::to_string(after[i].index));
        EXPECT_EQ(after[i].cells, before[i].cells);
        EXPECT_LT(glm::distance(after[i].onHull, before[i].onHull), 0.3f) << "in its cell";
        // One second of play follows the restart, so the countdown may be one lower, but it must
        // not have begun again from the full limit.
        EXPECT_NEAR(after[i].timeLeft, before[i].timeLeft, 1) << "counting on from where it was";
    }
    CargoSettler* settler = hull->gameObject().getComponent<CargoSettler>();
    ASSERT_TRUE(settler);
    bool settled = false;
    // Looks fifteen times, 0.2 s apart, and one settled moment is enough. The loop does not stop
    // early, so exactly three more seconds pass, which the next check relies on.
    for (int i = 0; i < 15; ++i, run(0.2)) settled = settled || settler->isSettled();
    EXPECT_TRUE(settled) << "the hold comes to rest";
    // Containers of one order share a time limit, so the first one's countdown stands for all.
    // From 100 the check accepts 95 to 99; one second after the restart and three in the loop give
    // about 96.
    for (const Aboard& a : aboard()) EXPECT_NEAR(a.timeLeft, before.front().timeLeft - 3, 2);

    // Delivered at its port, the order completes once and pays what it was worth.
    Port& port = *manager->f_GetPortInfo(destination);
    std::vector<CargoSet::DeliverySummary> reported;
    // Registered on the port of the new run, and before docking, so no completion can be missed.
    port.onOrderCompleted.add(tw::Handler<const CargoSet::DeliverySummary&>::keyed(
        this, 0, [&](const CargoSet::DeliverySummary& s) { reported.push_back(s); }));
    port.cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
    run(0.5);
    // A copy, because lifting containers out changes the ship's own list while the loop runs.
    std::vector<tw::Ref<Container>> cargo(ship->loadedContainers.begin(), ship->loadedContainers.end());
    const glm::vec3 area = port.cl_cargoDeliveryAreaTrigger->transform().position();
    float offset = -3.0f;
    for (auto& c : cargo) {
        if (!c) continue;
        c->f_Pickup();  // as the crane lifts it out of the hold
        c->transform().setPosition(area + glm::vec3(offset, 2.0f, 0.0f));
        run(0.1);
        c->f_Release();
        offset += 3.0f;
        run(1.0);
    }
    run(2.0);
    // One report for the whole order, not one for each container set down.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].amountDelivered, containers);
    EXPECT_EQ(reported[0].containerPrice, worth.containerPrice);
    EXPECT_TRUE(reported[0].allDelivered);
    EXPECT_TRUE(reported[0].inTime);
    EXPECT_EQ(reported[0].completeDeliveryBonus, worth.completeDeliveryBonus);
    EXPECT_EQ(reported[0].experience, worth.experience);
}

TEST_F(VoyageTest, KilledInPortWithAnOrderHalfLoadedItsRestWaitsOnOfferAsTheSameOrder) {
    begin();
    // At least two containers with only the first loaded, so at least one is left waiting ashore.
    CargoSet* order = loadAnOrderInPort(2, 1);
    ASSERT_TRUE(order);
    const std::string name = order->templateName;
    const size_t containers = order->cargoItems.size();
    ASSERT_EQ(aboard().size(), 1u);
    // No pause: the load itself was saved.

    killAndStart();
    Port& port = *manager->cl_allports.front();
    EXPECT_TRUE(logged(tw::LogLevel::Log, "Restored the voyage from New Strasso: the ship at New Strasso with 1 container aboard"));
    ASSERT_EQ(aboard().size(), 1u);
    // The order is reached through the container aboard. Comparing this pointer with the port's
    // list below shows that both belong to one order object, not to two copies of the same
    // template.
    CargoSet* restored = ship->loadedContainers.front()->parentSet.get();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->templateName, name);
    EXPECT_EQ(restored->cargoItems.size(), containers) << "the one aboard and those waiting";
    EXPECT_NE(std::find_if(port.list_orders.begin(), port.list_orders.end(),
                           [&](const tw::Ref<CargoSet>& o) { return o.get() == restored; }),
              port.list_orders.end())
        << "still on offer where it was";
    for (auto& c : restored->cargoItems) {
        if (c.get() == ship->loadedContainers.front().get()) continue;
        EXPECT_NE(std::find_if(port.list_containersInPickupArea.begin(), port.list_containersInPickupArea.end(),
                               [&](const tw::Ref<Container>& p) { return p.get() == c.get(); }),
                  port.list_containersInPickupArea.end())
            << "waiting in the pickup area";
        // The countdown of a container that never left the pickup area must not be started by the
        // restore.
        EXPECT_FALSE(c->bonusTimerRunning());
    }
}

TEST_F(VoyageTest, AnOrderHalfDeliveredBeforeAKillCompletesWithItsWholePayAndIsPaidOnce) {
    begin();
    // Two or more containers are needed, so that one can be delivered before the kill and
    // something remains aboard for afterwards.
    CargoSet* order = loadAnOrderInPort(2);
    ASSERT_TRUE(order);
    const CargoSet::DeliverySummary worth = order->GetDeliverySummary();
    const int containers = static_cast<int>(order->cargoItems.size());
    // The full pay of the order: two containers at 280 with bonuses of 50 and 100, for instance,
    // make 560 + 150 = 710.
    const int total = containers * worth.containerPrice + worth.inTimeBonus +
                      worth.completeDeliveryBonus;
    const Destination destination = order->cargoDestination;
    Port* port = &sailTo(destination);
    deliver(*ship->loadedContainers.front(), *port, 0);
    ASSERT_EQ(static_cast<int>(aboard().size()), containers - 1);

    killAndStart();  // killed right after the first delivery's save
    EXPECT_TRUE(logged(tw::LogLevel::Log, "Restored the voyage from " + manager->f_GetPortInfo(destination)->gameObject().name() +
                                              ": the ship at " + manager->f_GetPortInfo(destination)->gameObject().name() +
                                              " with " + std::to_string(containers - 1)));
    // The restart built new ports, so the pointer is looked up again before use.
    port = manager->f_GetPortInfo(destination);
    port->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
    run(0.5);
    std::vector<CargoSet::DeliverySummary> reported;
    port->onOrderCompleted.add(tw::Handler<const CargoSet::DeliverySummary&>::keyed(
        this, 0, [&](const CargoSet::DeliverySummary& s) { reported.push_back(s); }));
    // The balance is read after the first delivery and the restart. As the final check expects it
    // to grow by the whole `total`, the first container's share must still be outstanding here.
    const int money = GameState::instance()->data().score;
    std::vector<tw::Ref<Container>> rest(ship->loadedContainers.begin(), ship->loadedContainers.end());
    // Starts at 1 because slot 0 was used for the container delivered before the kill.
    int slot = 1;
    for (auto& c : rest)
        if (c) deliver(*c, *port, slot++);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].amountDelivered, containers) << "the one delivered before the kill counts";
    EXPECT_TRUE(reported[0].allDelivered);
    EXPECT_TRUE(reported[0].inTime);
    EXPECT_EQ(reported[0].containerPrice, worth.containerPrice);

    killAndStart();  // killed while the summary counts
    // Holds only if the pay was already in the saved record when the game was killed, and if the
    // second start did not pay it again.
    EXPECT_EQ(GameState::instance()->data().score, money + total) << "paid at the start, once";
    EXPECT_TRUE(ship->loadedContainers.empty()) << "nothing left to deliver twice";
}

TEST_F(VoyageTest, QuittingAtSeaKeepsTheVoyageToo) {
    begin();
    ASSERT_TRUE(loadAnOrderInPort());
    const size_t containers = aboard().size();
    manager->cl_allports.front()->menuController->OnExitPortMenu.raise();
    for (int s = 0; s < 6; ++s) {
        ship->cl_boatcontroller->forwardThrottle = 1.0f;
        run(1.0);
    }
    ship->cl_boatcontroller->forwardThrottle = 0.0f;
    run(3.0);
    const int timeLeft = aboard().front().timeLeft;
    const glm::vec3 at = hull->position();
    // Unlike in `killAndStart`, the store is left as the shutdown leaves it, so anything saved on
    // quitting counts. The game is not paused beforehand.
    restartEngine();  // quits cleanly
    log.clear();
    begin();
    run(1.0);
    EXPECT_TRUE(logged(tw::LogLevel::Log, "Restored the voyage from New Strasso: the ship at sea where it was"));
    EXPECT_LT(glm::distance(hull->position(), at), 1.0f);
    ASSERT_EQ(aboard().size(), containers);
    EXPECT_NEAR(aboard().front().timeLeft, timeLeft - 1, 1);
}

TEST_F(VoyageTest, AVoyageThatCannotBeReadOrBelievedIsLeftOutAndTheGameStarts) {
    // Well-formed text with impossible contents. 1e30 still fits in a float, so reading succeeds
    // and the values have to be turned down by judging them.
    const std::string farOut =
        R"({"departedFrom":"NewStrasso","shipId":"small","shipPosition":[1e30,0,0],"atSea":true,"orders":[)"
        R"({"templateName":"Single crate","destination":"Drimic","shippingPrice":280,)"
        R"("aboard":[{"index":0,"position":[0,1e30,0]},{"index":5,"position":[0,1,0]}]}]})";
    // `keptAside` tells the two outcomes apart: unreadable text is logged as an error and backed
    // up, while readable text with impossible places is logged as a normal restore and not backed
    // up.
    struct Case {
        const char* name;
        std::string voyage;
        bool keptAside;
        const char* line;
    } cases[] = {
        {"not JSON", R"({"orders":[)", true, "The voyage under voyage.v1 could not be read"},
        {"a field of the wrong type", R"({"orders":[{"templateName":7}]})", true, "The voyage under voyage.v1 could not be read"},
        {"places out of this world", farOut, false, "Restored the voyage from New Strasso: the ship at New Strasso with 0 containers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine restarts before the store is wiped, so nothing the previous case writes on
        // shutdown leaks into the next one.
        restartEngine();
        store.deleteAll();
        log.clear();
        storeSave(R"({"hasFinishedTutorial":true})");
        store.setString(keys::voyageV1, c.voyage);
        begin();
        run(1.0);
        EXPECT_TRUE(logged(c.keptAside ? tw::LogLevel::Error : tw::LogLevel::Log, c.line));
        // "none" is the fallback for a missing key, so the last case also proves that no backup
        // was written. The other two must be kept character for character.
        EXPECT_EQ(store.getString(keys::unreadableVoyageBackup, "none"), c.keptAside ? c.voyage : "none");
        EXPECT_TRUE(ship->loadedContainers.empty());
        // A ship placed at 1e30 would fail this even though squaring that value overflows a float,
        // because the resulting infinity is not below 5000.
        EXPECT_LT(glm::length(hull->position()), 5000.0f);
        EXPECT_FALSE(manager->cl_allports.front()->list_orders.empty());
    }
}

}  // namespace

namespace {

// The voyage is saved when something changes aboard or in port, never as the countdowns run:
// sailing on for seconds writes nothing, though every countdown aboard has moved.
TEST_F(VoyageTest, SailingOnWritesNoVoyageWhileTheCountdownsRun) {
    begin();
    ASSERT_TRUE(loadAnOrderInPort());
    manager->cl_allports.front()->menuController->OnExitPortMenu.raise();
    run(1.0);
    // Read one second after leaving, so the save made on departure is already in the store and
    // serves as the baseline.
    const std::string saved = store.getString(keys::voyageV1);
    ASSERT_FALSE(saved.empty()) << "saved when the ship left";
    const int timeLeft = aboard().front().timeLeft;
    for (int s = 0; s < 5; ++s) {
        ship->cl_boatcontroller->forwardThrottle = 1.0f;
        run(1.0);
    }
    // Guards the next check: from 100 the countdown must have dropped to 96 or less, so an
    // unchanged record cannot be put down to nothing having happened.
    ASSERT_LT(aboard().front().timeLeft, timeLeft - 3);
    // The whole text is compared, so even a rewrite that differed only in the time left would
    // show.
    EXPECT_EQ(store.getString(keys::voyageV1), saved);
}

}  // namespace
