/*
 * Checks the life of a cargo order: its price, time limit and bonus, the countdown on each
 * container, and the deliveries that complete it. The fixture builds a manager, two ports and a
 * ship, and each test assembles its order from plain containers. Deliveries are made by calling
 * the port's delivery component directly, so no container has to be moved into the area. Results
 * are then read from the containers, the port's completion event or the log.
 */
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/port/GameManager.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoDelivery.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// Orders, containers and ports without the game scene: a game manager, two ports 1000 m apart
// with their delivery areas, and a ship.
class CargoTest : public twtest::GameFixture {
protected:
    // The base SetUp comes first because everything after it uses the engine. The manager must
    // exist before the ports, since port() adds each new port to the manager's list.
    void SetUp() override {
        GameFixture::SetUp();
        manager = &engine->createObject("Managers").addComponent<GameManager>();
        manager->cargoSetParent = &engine->createObject("Cargo");
        bergen = &port(Destination::Bergen, {1000, 0, 0});
        drimic = &port(Destination::Drimic, {0, 0, 0});
        ship = &engine->createObject("Ship").addComponent<Ship>();
        engine->step(0.02);
    }
    // The area is a child of the port, and its trigger is added before the delivery component,
    // which takes a pointer to it. The links run both ways: the port knows its delivery component
    // and that component knows its port.
    Port& port(Destination id, glm::vec3 at) {
        tw::GameObject& o = engine->createObject(destinationName(id));
        o.transform().setPosition(at);
        Port& p = o.addComponent<Port>();
        p.portId = id;
        tw::GameObject& area = engine->createObject("DeliveryArea", &o.transform());
        p.cl_cargoDeliveryAreaTrigger = &area.addComponent<CargoAreaTrigger>();
        CargoDelivery& delivery = area.addComponent<CargoDelivery>();
        delivery.cl_deliveryTrigger = p.cl_cargoDeliveryAreaTrigger;
        delivery.myport = &p;
        p.cl_cargoDelivery = &delivery;
        manager->cl_allports.emplace_back(&p);
        return p;
    }
    /// An order at the origin with one container per entry, each that many cells long.
    CargoSet& order(std::initializer_list<int> cellCounts) {
        tw::GameObject& o = engine->createObject("Order");
        CargoSet& set = o.addComponent<CargoSet>();
        for (int cells : cellCounts) {
            tw::GameObject& c = engine->createObject("Container", &o.transform());
            Voxel& shape = c.addComponent<Voxel>();
            shape.i_voxelSize = {1, 1, cells};
            // The size has to be set first, as the cells are built from it.
            shape.Rebuild();
            c.addComponent<tw::BoxCollider>(glm::vec3(1, 1, float(cells)));
            Container& container = c.addComponent<Container>();
            container.voxelRepresentation = &shape;
            container.txt_timeLeft = &engine->createObject("TimeLeft", &c.transform()).addComponent<tw::WorldText>();
            set.cargoItems.emplace_back(&container);
        }
        return set;
    }
    // at() throws on a wrong index instead of reading past the end of the list.
    Container& item(CargoSet& set, size_t i) { return *set.cargoItems.at(i); }
    void seconds(double s) { engine->run(s, 0.1); }

    // Set in SetUp and not owned here: the components belong to the engine's objects.
    GameManager* manager = nullptr;
    Port* bergen = nullptr;
    Port* drimic = nullptr;
    Ship* ship = nullptr;
};

// The band is chosen by the cells of the whole order, not per container: {3, 2} is 5 cells, 50 x 7
// = 350, while one cell more gives 60 x 3 = 180. The cases sit on both sides of each band's edge.
TEST_F(CargoTest, PriceFollowsTheCellBands) {
    struct Case {
        std::initializer_list<int> cells;
        int price;
    };
    // 10 per cell, then x7 below 6 cells, x3 up to 10, x1 at 11, half from 12.
    for (const Case& c : {Case{{4}, 280}, Case{{3, 2}, 350}, Case{{3, 3}, 180}, Case{{3, 3, 3, 1}, 300},
                          Case{{3, 3, 3, 2}, 110}, Case{{3, 3, 3, 3}, 60}, Case{{3, 3, 3, 3, 1}, 65}}) {
        CargoSet& set = order(c.cells);
        set.SetOrderInfo(Destination::Bergen, 60, 1000, 0);
        EXPECT_EQ(set.ShippingPrice(), c.price) << set.cargoItems.size() << " containers";
    }
}

TEST_F(CargoTest, AnOrderThousandMetresAwayGetsSixtyToAHundredAndNineSeconds) {
    // Both start outside the expected range, so the first draw replaces them.
    int shortest = 1000, longest = 0;
    // The range 60 to 109 holds 50 values. If they are equally likely, 200 draws all miss the
    // lowest ten with a chance of 0.8 to the power 200, so the checks on the spread do not fail by
    // bad luck.
    for (int i = 0; i < 200; ++i) {
        CargoSet& set = order({1, 2});
        set.Initialize(Destination::Bergen);
        shortest = std::min(shortest, set.i_deliveryTimeSeconds);
        longest = std::max(longest, set.i_deliveryTimeSeconds);
        EXPECT_GE(set.orderXp, 150);
        EXPECT_LE(set.orderXp, 750);
        EXPECT_EQ(set.completeDeliveryBonus % set.ShippingPrice(), 0);
        EXPECT_EQ(item(set, 1).i_timeleft, set.i_deliveryTimeSeconds);
        EXPECT_EQ(item(set, 1).f_GetDestination(), bergen);
        // Initialize moves the containers from the order's own object to the shared cargo parent;
        // the set still reaches them through cargoItems.
        EXPECT_EQ(&item(set, 1).transform().parent()->gameObject(), manager->cargoSetParent.get());
    }
    EXPECT_GE(shortest, 60);
    EXPECT_LE(longest, 109);
    EXPECT_LT(shortest, 70);   // the whole range is drawn
    EXPECT_GT(longest, 99);
}

TEST_F(CargoTest, AuthoredValuesStayWhenTheTemplateAsksForThem) {
    CargoSet& set = order({2});
    // Set before Initialize, which would otherwise draw the values. 45 seconds lies below the
    // drawn range, and 300 is no multiple of this order's price of 20 x 7 = 140, so neither could
    // come from a draw.
    set.ignoreRandomValues = true;
    set.i_deliveryTimeSeconds = 45;
    set.completeDeliveryBonus = 300;
    set.orderXp = 321;
    set.Initialize(Destination::Bergen);
    EXPECT_EQ(set.i_deliveryTimeSeconds, 45);
    EXPECT_EQ(set.completeDeliveryBonus, 300);
    EXPECT_EQ(set.orderXp, 321);
    EXPECT_EQ(item(set, 0).i_timeleft, 45);
    EXPECT_EQ(item(set, 0).parentSet.get(), &set);
}

TEST_F(CargoTest, CountdownWarnsInItsLastSecondsAndStopsAfterZero) {
    CargoSet& set = order({1});
    set.SetOrderInfo(Destination::Bergen, 16, 1000, 0);
    Container& c = item(set, 0);
    // The renderer is assigned before the countdown starts because the warning glow is written to
    // its property block.
    c.myRenderer = &c.gameObject().addComponent<tw::MeshRenderer>();
    c.StartBonusTimer();
    c.StartBonusTimer();  // restarts; never two countdowns
    seconds(1.0);
    EXPECT_EQ(c.i_timeleft, 15);
    EXPECT_TRUE(c.runningOutOfTimeFeedbackIsActive);
    EXPECT_EQ(c.myRenderer->propertyBlock().getInt("_glowing"), 1);
    // 16 seconds have now passed and the count shows 0, but the timer runs until the following
    // second, when it ends.
    seconds(15.0);
    EXPECT_EQ(c.i_timeleft, 0);
    EXPECT_EQ(c.txt_timeLeft->text(), "0");
    EXPECT_FALSE(c.runningOutOfTimeFeedbackIsActive);
    EXPECT_EQ(c.myRenderer->propertyBlock().getInt("_glowing"), 0);
    EXPECT_TRUE(c.bonusTimerRunning());
    seconds(1.0);
    EXPECT_FALSE(c.bonusTimerRunning());
    // Delivered after the time ran out, the container still counts as delivered, but the order is
    // no longer in time.
    c.f_HandleDelivery();
    EXPECT_FALSE(set.GetIfAllInTime());
    EXPECT_TRUE(set.GetIfAllDelivered());
}

TEST_F(CargoTest, AContainerForAnotherPortIsTurnedAway) {
    CargoSet& set = order({1});
    set.SetOrderInfo(Destination::Bergen, 60, 1000, 0);
    int accepted = 0;
    drimic->cl_cargoDelivery->onContainerDelivery.add(tw::Handler<Container*>::keyed(&accepted, 0, [&](Container*) { ++accepted; }));
    drimic->cl_cargoDelivery->f_HandlePlaceVoxel(&item(set, 0));
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "WRONG DESTINATION"));
    // The refusal leaves the container undelivered, so the right port can still accept it
    // afterwards.
    EXPECT_FALSE(item(set, 0).b_delivered);
    EXPECT_EQ(accepted, 0);
    bergen->cl_cargoDelivery->f_HandlePlaceVoxel(&item(set, 0));
    EXPECT_TRUE(item(set, 0).b_delivered);
}

TEST_F(CargoTest, AnOrderCompletesOnceWhenNoneOfItIsLeftOnTheShip) {
    CargoSet& set = order({1, 1, 2});
    // The last argument returns in the summary as the complete delivery bonus, 500, even though
    // one container is missing.
    set.SetOrderInfo(Destination::Bergen, 60, 1000, 500);
    for (auto& c : set.cargoItems) ship->AddToContainerList(c.get());
    ship->RemoveFromContainerList(&item(set, 2));  // left behind at the first port
    bergen->dockedShip = ship;
    std::vector<CargoSet::DeliverySummary> completed;
    bergen->onOrderCompleted.add(tw::Handler<const CargoSet::DeliverySummary&>::keyed(
        &completed, 0, [&](const CargoSet::DeliverySummary& s) { completed.push_back(s); }));
    // The container leaves the ship's list before it is placed. In the other order it would still
    // count as aboard, and the last delivery would not complete the order.
    auto deliver = [&](Container& c) {
        ship->RemoveFromContainerList(&c);
        bergen->cl_cargoDelivery->f_HandlePlaceVoxel(&c);
    };
    deliver(item(set, 0));
    EXPECT_TRUE(completed.empty());  // one more is aboard
    deliver(item(set, 1));
    deliver(item(set, 1));  // set down again: paid once
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].allDelivered);
    EXPECT_FALSE(completed[0].inTime);
    EXPECT_EQ(completed[0].amountDelivered, 2);
    // The price covers all 4 cells of the order, including the 2 of the container left behind.
    EXPECT_EQ(completed[0].containerPrice, 280);  // 4 cells: 40 x 7
    EXPECT_EQ(completed[0].completeDeliveryBonus, 500);
}

TEST_F(CargoTest, ADeliveryWithoutADockedShipCompletesNothing) {
    CargoSet& set = order({1});
    set.SetOrderInfo(Destination::Bergen, 60, 1000, 0);
    int completed = 0;
    bergen->onOrderCompleted.add(
        tw::Handler<const CargoSet::DeliverySummary&>::keyed(&completed, 0, [&](const CargoSet::DeliverySummary&) { ++completed; }));
    // The order's only container arrives, so just the missing ship keeps the order from
    // completing.
    bergen->cl_cargoDelivery->f_HandlePlaceVoxel(&item(set, 0));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Docked ship is null, cannot check if there are any containers of this order are left on the ship!"));
}

TEST_F(CargoTest, QuarterTurnsMapCellsOntoCellsAndFourComeBack) {
    CargoSet& set = order({3});
    Container& c = item(set, 0);
    // A copy, because f_Rotate changes the shape's own cells. The three cells lie along z at first
    // and along x after one turn; comparing vectors checks their sequence as well.
    const std::vector<glm::ivec3> start = c.f_GetVoxelRepresentation()->cells;
    c.f_Rotate({0, 90, 0});
    EXPECT_EQ(c.f_GetVoxelRepresentation()->cells, (std::vector<glm::ivec3>{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
    for (int i = 0; i < 3; ++i) c.f_Rotate({0, 90, 0});
    EXPECT_EQ(c.f_GetVoxelRepresentation()->cells, start);
    // The angles add up without wrapping: four turns of 90 give 360, not 0.
    EXPECT_EQ(c.rotation, glm::vec3(0, 360, 0));
}

}  // namespace
