#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/bot/AutopilotSettings.h"
#include "game/navigation/BerthRoute.h"
#include "game/content/Obstacles.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/hold/CargoSettler.h"
#include "game/content/HoldGrid.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Coin.h"
#include "game/ship/DisplayBoostAmount.h"
#include "game/ship/Nitro.h"
#include "game/ship/Seamine.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// The game scene with the things its sea chart sets out; the active ship is moved onto them.
class SeaPickupsTest : public twtest::GameFixture {
protected:
    void begin() {
        startGame();
        ship = GameManager::instance()->GetActiveShip();
        ASSERT_TRUE(ship && ship->cl_boatcontroller);
        controller = ship->cl_boatcontroller.get();
        hull = controller->rigidBody.get();
    }
    /// The ship lifted from wherever it is onto `point` (level, on the sea), keeping its heading.
    void shipTo(glm::vec3 point) {
        tw::Transform& place = engine->createObject("Place").transform();
        place.setPositionAndRotation({point.x, 0.0f, point.z}, hull->transform().rotation());
        controller->TeleportTo(place);
        hull->setVelocity(glm::vec3(0.0f));
        hull->setAngularVelocity(glm::vec3(0.0f));
    }
    void run(double seconds) { engine->run(seconds, 0.02); }
    template <class T> std::vector<T*> all() const { return engine->findObjectsOfType<T>(); }
    int money() const { return static_cast<int>(GameState::instance()->data().score); }
    BoatEngine& boat() const { return *controller->engine; }

    Ship* ship = nullptr;
    BoatController* controller = nullptr;
    tw::Rigidbody* hull = nullptr;
};

TEST_F(SeaPickupsTest, TheSeaChartSetsOutNitroCoinsAndMinesAwayFromThePorts) {
    begin();
    EXPECT_GE(all<Nitro>().size(), 5u);
    EXPECT_GE(all<Coin>().size(), 10u);
    EXPECT_GE(all<Seamine>().size(), 5u);
    EXPECT_FALSE(log.contains(tw::LogLevel::Warning, "pickups"));
}

// The mines lie off every way the autopilot plans between two ports round the rocks and buoys
// alone, out of its berth approaches, so it never has to dodge one.
TEST_F(SeaPickupsTest, NoMineLiesOnARouteBetweenPorts) {
    begin();
    AutopilotSettings settings;
    tw::Resources::loadRecord(AutopilotSettings::assetPath, settings);
    ObstacleLayout layout;
    tw::Resources::loadRecord(ObstacleLayout::assetPath, layout);
    std::vector<Hazard> scenery;
    for (const ObstaclePlacement& o : layout.obstacles) scenery.push_back({{o.position[0], 0, o.position[2]}, o.radius});
    const float keep = settings.helm.hazardClearance + settings.helm.waypointRadius;  // m, its reach to either side
    int legs = 0;
    for (auto& from : GameManager::instance()->cl_allports)
        for (auto& to : GameManager::instance()->cl_allports) {
            if (from == to) continue;
            const BerthPlace start = berthOf(*from), end = berthOf(*to);
            BerthRoute route = planBerthRoute(end, start.berth, approachOf(settings.helm), &start, scenery);
            glm::vec3 a = start.berth;
            for (glm::vec3 b : route.points) {
                for (auto* mine : all<Seamine>()) {
                    const glm::vec3 m = mine->transform().position();
                    const glm::vec3 leg{b.x - a.x, 0, b.z - a.z};
                    const float t = std::clamp(glm::dot(glm::vec3(m.x - a.x, 0, m.z - a.z), leg) / std::max(1e-6f, glm::dot(leg, leg)), 0.0f, 1.0f);
                    const glm::vec3 nearest = a + leg * t;
                    EXPECT_GT(glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(m.x, m.z)), keep)
                        << from->gameObject().name() << " to " << to->gameObject().name();
                }
                a = b;
                ++legs;
            }
        }
    EXPECT_GT(legs, 7 * 6 * 2);
}

// The hull takes a pickup; it hides, gives its reward once and comes back after its time out.
TEST_F(SeaPickupsTest, TheHullTakesAPickupWhichHidesAndComesBackLater) {
    begin();
    Coin& coin = *all<Coin>().front();
    Nitro& nitro = *all<Nitro>().front();
    int reappeared = 0;
    struct Counter {
        int* n;
        void count() { ++*n; }
    } counter{&reappeared};
    coin.OnReAppear.add(&counter, &Counter::count);
    const glm::vec3 away = coin.transform().position() + glm::vec3(0, 0, 150);

    const int before = money();
    shipTo(coin.transform().position());
    run(0.5);
    EXPECT_EQ(money(), before + 1);
    EXPECT_FALSE(coin.isAvailable());
    EXPECT_FALSE(coin.pickupRenderer->enabled());
    run(1.0);  // still over it: hidden, it gives nothing more
    EXPECT_EQ(money(), before + 1);

    shipTo(nitro.transform().position());
    run(0.5);
    EXPECT_FLOAT_EQ(boat().boostTimeLeft, nitro.nitroTime);
    EXPECT_FALSE(nitro.isAvailable());
    shipTo(away);
    run(nitro.timeOutReappear - 1.0);
    EXPECT_FALSE(nitro.isAvailable());
    run(1.0);
    EXPECT_TRUE(nitro.isAvailable());
    EXPECT_TRUE(nitro.pickupRenderer->enabled());
    EXPECT_FALSE(coin.isAvailable());
    run(coin.timeOutReappear - nitro.timeOutReappear);
    EXPECT_TRUE(coin.isAvailable());
    EXPECT_EQ(reappeared, 1);
}

TEST_F(SeaPickupsTest, AContainerOrAnyUntaggedBodyTakesNothing) {
    begin();
    Coin& coin = *all<Coin>().front();
    Nitro& nitro = *all<Nitro>().front();
    const int before = money();
    for (SeaPickup* pickup : std::vector<SeaPickup*>{&coin, &nitro}) {
        tw::GameObject& box = engine->createObject("Drifting box");
        box.transform().setPosition(pickup->transform().position() + glm::vec3(0, 0, 10));
        box.addComponent<tw::BoxCollider>(glm::vec3(2.5f));
        auto& body = box.addComponent<tw::Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({0, 0, -10});  // through the pickup in 2 s
        run(2.5);
        EXPECT_TRUE(pickup->isAvailable()) << pickup->gameObject().name();
    }
    EXPECT_EQ(money(), before);
    EXPECT_FLOAT_EQ(boat().boostTimeLeft, 0.0f);
}

TEST_F(SeaPickupsTest, NitroFillsTheBoostUpToItsMostAndTheBarShowsIt) {
    begin();
    boat().maxBoostTime = 20.0f;
    boat().boostTimeLeft = 12.0f;
    for (Nitro* nitro : {all<Nitro>()[0], all<Nitro>()[1]}) {
        ASSERT_FLOAT_EQ(nitro->nitroTime, 5.0f);
        shipTo(nitro->transform().position());
        run(0.3);
    }
    EXPECT_FLOAT_EQ(boat().boostTimeLeft, 20.0f) << "two canisters of 5 s on 12 s stop at the most";
    auto bars = all<DisplayBoostAmount>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars[0]->boostbar->fillAmount, 1.0f);
    boat().boostTimeLeft = 5.0f;
    run(0.02);
    EXPECT_FLOAT_EQ(bars[0]->boostbar->fillAmount, 0.25f);
}

// A mine beside a stowed, settled hold: the blast shakes the hold loose and throws the hull
// from under the containers, which are knocked about in the hold.
TEST_F(SeaPickupsTest, AMineThrowsTheShipAndShakesASettledHoldLoose) {
    begin();
    Voxel* hold = nullptr;
    for (auto* child : controller->transform().children())
        if (auto* v = child->gameObject().getComponent<Voxel>()) hold = v;
    ASSERT_TRUE(hold);
    Seamine& mine = *all<Seamine>().front();
    shipTo(mine.transform().position() + glm::vec3(0, 0, 120));
    const std::vector<Container*> cargo = stowFullHold(*engine, *hold, nullptr);
    ASSERT_GT(cargo.size(), 5u);
    auto* settler = controller->getComponent<CargoSettler>();
    ASSERT_TRUE(settler);
    for (int i = 0; i < 300 && !settler->isSettled(); ++i) run(0.02);
    ASSERT_TRUE(settler->isSettled());

    // Right against the hull's side at the waterline.
    const tw::Transform& frame = controller->transform();
    mine.transform().setPosition(frame.position() + frame.right() * (ship->model.beam * 0.5f + 1.0f));
    tw::PhysicsSystem::of(*engine)->syncTransforms();
    const size_t mines = all<Seamine>().size();
    for (int i = 0; i < 10 && !mine.hasExploded; ++i) run(0.02);
    ASSERT_TRUE(mine.hasExploded);
    // In the step of the blast, before the hull is thrown: the hold is loose and the push is
    // sized on the hull alone.
    EXPECT_FALSE(settler->isSettled());
    EXPECT_FLOAT_EQ(hull->mass(), hull->ownMass());
    const glm::vec3 before = hull->velocity();
    run(0.02);
    EXPECT_GT(glm::length(hull->velocity() - before), 4.0f) << "m/s the hull is thrown";
    run(0.08);
    for (Container* c : cargo) EXPECT_FALSE(c->body->isKinematic()) << "loose again";
    // Loose, the containers are knocked about against the hull that was thrown from under them.
    std::vector<glm::vec3> places;
    for (Container* c : cargo) places.push_back(frame.inverseTransformPoint(c->transform().position()));
    float knocked = 0.0f;
    for (int k = 0; k < 20; ++k) {
        run(0.05);
        for (size_t i = 0; i < cargo.size(); ++i)
            knocked = std::max(knocked, glm::distance(places[i], frame.inverseTransformPoint(cargo[i]->transform().position())));
    }
    EXPECT_GT(knocked, 0.1f) << "m a container moved in the hold";
    EXPECT_EQ(all<Seamine>().size(), mines - 1) << "the mine is gone a second after";
}

}  // namespace

// A mine and two ships of very different mass in an empty world without gravity: each is
// pushed away with the same change of speed, once, however many of its colliders touch.
namespace {

struct MineWorld {
    tw::Engine engine{std::make_unique<tw::ManualClock>()};
    tw::PhysicsSystem physics{engine};

    /// A ship whose hull carries `boxes` colliders side by side, all touching the origin, and
    /// `cargo` kg of loads carried with it.
    tw::Rigidbody& ship(float mass, int boxes, float cargo = 0.0f) {
        tw::GameObject& root = engine.createObject("Ship");
        tw::GameObject& hull = engine.createObject("Boat", &root.transform());
        hull.transform().setPosition({0, 0, 1.5f});
        for (int i = 0; i < boxes; ++i) {
            tw::GameObject& part = engine.createObject("Part", &hull.transform());
            part.transform().setLocalPosition({(i - (boxes - 1) * 0.5f) * 1.0f, 0, 0});
            part.addComponent<tw::BoxCollider>(glm::vec3(1.0f, 2.0f, 2.0f));
        }
        auto& body = hull.addComponent<tw::Rigidbody>();
        body.setMass(mass);
        body.setUseGravity(false);
        if (cargo > 0.0f) body.setCarriedMasses({{cargo, glm::vec3(0.0f), glm::vec3(cargo), glm::quat(1, 0, 0, 0)}});
        hull.addComponent<BoatController>().rigidBody = &body;
        return body;
    }
    Seamine& mine() {
        tw::GameObject& object = engine.createObject("Seamine");
        object.addComponent<tw::BoxCollider>(glm::vec3(1.2f));
        return object.addComponent<Seamine>();
    }
};

TEST(SeamineTest, LightAndHeavyShipsAreThrownAlikeAndOnce) {
    struct Case {
        float mass;
        int boxes;
    };
    std::vector<float> kicks;
    for (Case c : {Case{2000.0f, 1}, Case{200000.0f, 1}, Case{2000.0f, 2}}) {
        MineWorld world;
        tw::Rigidbody& body = world.ship(c.mass, c.boxes);
        Seamine& m = world.mine();
        world.engine.run(0.1, 0.02);
        EXPECT_TRUE(m.hasExploded);
        kicks.push_back(glm::length(body.velocity()));
        world.engine.run(m.removeAfterSeconds, 0.02);
        EXPECT_TRUE(world.engine.findObjectsOfType<Seamine>().empty()) << "gone a second after";
    }
    EXPECT_GT(kicks[0], 1.0f);
    EXPECT_NEAR(kicks[1], kicks[0], kicks[0] * 0.05f) << "a heavy ship as far as a light one";
    EXPECT_NEAR(kicks[2], kicks[0], kicks[0] * 0.05f) << "two colliders touching: one blast";
}

// The push is sized on the hull alone: cargo carried with it adds nothing, so the loaded ship
// takes the empty one's impulse and is thrown the slower for its load.
TEST(SeamineTest, ThePushIsSizedOnTheHullAloneWhateverItCarries) {
    std::vector<float> impulses;
    for (float cargo : {0.0f, 18000.0f}) {
        MineWorld world;
        tw::Rigidbody& body = world.ship(2000.0f, 1, cargo);
        world.mine();
        world.engine.run(0.1, 0.02);
        impulses.push_back(glm::length(body.velocity()) * body.mass());
    }
    EXPECT_GT(impulses[0], 0.0f);
    EXPECT_NEAR(impulses[1], impulses[0], impulses[0] * 0.05f);
}

TEST(SeamineTest, SomethingThatIsNoShipLeavesTheMineArmed) {
    MineWorld world;
    tw::Engine& engine = world.engine;
    Seamine& m = world.mine();
    tw::GameObject& crate = engine.createObject("Crate");  // no parent
    crate.transform().setPosition({0, 0, 1.5f});
    crate.addComponent<tw::BoxCollider>(glm::vec3(2.0f));
    crate.addComponent<tw::Rigidbody>().setUseGravity(false);
    tw::GameObject& cargo = engine.createObject("Cargo");  // a parent without a boat controller
    tw::GameObject& box = engine.createObject("Container", &cargo.transform());
    box.transform().setPosition({1.5f, 0, 0});
    box.addComponent<tw::BoxCollider>(glm::vec3(2.0f));
    box.addComponent<tw::Rigidbody>().setUseGravity(false);
    engine.run(0.2, 0.02);
    EXPECT_FALSE(m.hasExploded);
}

}  // namespace
